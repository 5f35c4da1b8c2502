// adconfig: encrypts and decrypts the game's configuration documents.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "AdconfigCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    AdconfigCommand command(std::cout, std::cerr, std::getenv("BUSLINE_CONFIG_PASS"));
    return command.run(args);
}
