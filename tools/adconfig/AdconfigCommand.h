#pragma once
// The adconfig commands over configuration documents (docs/config-documents.md):
//
//   adconfig encrypt [--pass-file F] IN OUT   the plain file IN as a document in OUT
//   adconfig decrypt [--pass-file F] IN       the plain text of document IN on stdout
//   adconfig check [--pass-file F] IN [--type Local|Global|AGlobal]
//                                             what the game reads from document IN
//
// The pass phrase is the first line of F, or else the value of
// BUSLINE_CONFIG_PASS. It is never taken from the command line and never
// printed. Each command is one line of the table in AdconfigCommand.cpp (name,
// operands, member function); a new command adds a line and a function.
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ads/XML.h"

class AdconfigCommand {
  public:
    enum ExitCode { Done = 0, Failed = 1, BadUsage = 2 };

    // OUT receives a command's result, ERR its messages; PASSFROMENVIRONMENT is
    // the value of BUSLINE_CONFIG_PASS, or null when it is not set.
    AdconfigCommand(std::ostream& out, std::ostream& err, const char* passFromEnvironment);

    // Runs ARGS (the words after the program name) and returns the exit code;
    // bad usage writes the reason and the usage lines to ERR.
    int run(std::span<const std::string> args);

    // The usage lines of every command.
    static std::string usage();

  private:
    using Operands = std::vector<std::string>;
    struct Command {
        std::string_view name;
        std::string_view operands;  // as shown in the usage
        std::size_t operandCount;
        int (AdconfigCommand::*handler)(const Operands& operands, const std::string& passPhrase);
        bool takesType = false;  // accepts --type Local|Global|AGlobal
    };
    static std::span<const Command> commands();

    int encrypt(const Operands& operands, const std::string& passPhrase);
    int decrypt(const Operands& operands, const std::string& passPhrase);
    int check(const Operands& operands, const std::string& passPhrase);

    // The pass phrase from PASSFILE (its first line) or the environment; nullopt
    // after reporting why on ERR.
    std::optional<std::string> passPhrase(const std::optional<std::string>& passFile);

    int fail(std::string_view message);
    int badUsage(std::string_view message);

    std::ostream& out_;
    std::ostream& err_;
    const char* passFromEnvironment_;
    ArvestaAdSdk::XML type_ = ArvestaAdSdk::XML::Local;  // --type of check
};
