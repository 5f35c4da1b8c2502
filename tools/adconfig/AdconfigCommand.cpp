#include "AdconfigCommand.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ads/DocumentCheck.h"
#include "ads/StringCipher.h"

namespace {

std::optional<std::string> readFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return content;
}

bool writeFile(const std::string& path, std::string_view content, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string_view describe(StringCipher::Failure failure) {
    switch (failure) {
        case StringCipher::Failure::BadBase64:
            return "it is not Base64 text";
        case StringCipher::Failure::TooShort:
            return "it is too short to hold the 32-byte salt and the 32-byte IV";
        case StringCipher::Failure::NotWholeBlocks:
            return "its cipher text is not a whole number of 32-byte blocks (truncated?)";
        case StringCipher::Failure::BadPadding:
            return "wrong pass phrase, or the document is damaged (bad padding)";
    }
    return "unknown failure";
}

constexpr std::string_view passFileOption = "--pass-file";
constexpr std::string_view typeOption = "--type";

std::optional<ArvestaAdSdk::XML> parseType(std::string_view name) {
    using ArvestaAdSdk::XML;
    for (XML type : {XML::Local, XML::Global, XML::AGlobal})
        if (name == ArvestaAdSdk::xmlTypeName(type)) return type;
    return std::nullopt;
}

}  // namespace

std::span<const AdconfigCommand::Command> AdconfigCommand::commands() {
    static const std::array<Command, 3> table{{
        {"encrypt", "IN OUT", 2, &AdconfigCommand::encrypt},
        {"decrypt", "IN", 1, &AdconfigCommand::decrypt},
        {"check", "IN [--type Local|Global|AGlobal]", 1, &AdconfigCommand::check, true},
    }};
    return table;
}

AdconfigCommand::AdconfigCommand(std::ostream& out, std::ostream& err,
                                 const char* passFromEnvironment)
    : out_(out), err_(err), passFromEnvironment_(passFromEnvironment) {}

std::string AdconfigCommand::usage() {
    std::ostringstream text;
    bool first = true;
    for (const Command& command : commands()) {
        text << (first ? "usage: " : "       ") << "adconfig " << command.name << " ["
             << passFileOption << " F] " << command.operands << "\n";
        first = false;
    }
    text << "The pass phrase is the first line of F, or else the value of BUSLINE_CONFIG_PASS.\n";
    return text.str();
}

int AdconfigCommand::run(std::span<const std::string> args) {
    if (args.empty()) return badUsage("no command given");
    if (args[0] == "--help" || args[0] == "-h") {
        out_ << usage();
        return Done;
    }
    const Command* command = nullptr;
    for (const Command& candidate : commands()) {
        if (candidate.name == args[0]) command = &candidate;
    }
    if (!command) return badUsage("unknown command \"" + args[0] + "\"");

    std::optional<std::string> passFile;
    std::optional<std::string> typeName;
    Operands operands;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == passFileOption || arg.starts_with(std::string(passFileOption) + "=")) {
            if (passFile) return badUsage("--pass-file given twice");
            if (arg.size() > passFileOption.size()) {
                passFile = arg.substr(passFileOption.size() + 1);
            } else if (i + 1 < args.size()) {
                passFile = args[++i];
            } else {
                return badUsage("--pass-file needs a file name");
            }
        } else if (command->takesType &&
                   (arg == typeOption || arg.starts_with(std::string(typeOption) + "="))) {
            if (typeName) return badUsage("--type given twice");
            if (arg.size() > typeOption.size()) {
                typeName = arg.substr(typeOption.size() + 1);
            } else if (i + 1 < args.size()) {
                typeName = args[++i];
            } else {
                return badUsage("--type needs Local, Global or AGlobal");
            }
        } else {
            // Only the name: what follows '=' might be a secret typed by mistake.
            return badUsage("unknown option " + arg.substr(0, arg.find('=')));
        }
    }
    type_ = ArvestaAdSdk::XML::Local;
    if (typeName) {
        std::optional<ArvestaAdSdk::XML> type = parseType(*typeName);
        if (!type) return badUsage("--type takes Local, Global or AGlobal");
        type_ = *type;
    }
    if (operands.size() != command->operandCount) {
        return badUsage(std::string(command->name) + " takes " + std::string(command->operands));
    }
    if (!passFile && !passFromEnvironment_) {
        return fail("no pass phrase: give --pass-file F or set BUSLINE_CONFIG_PASS");
    }

    try {
        const std::optional<std::string> phrase = passPhrase(passFile);
        if (!phrase) return Failed;
        return (this->*command->handler)(operands, *phrase);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

int AdconfigCommand::encrypt(const Operands& operands, const std::string& passPhrase) {
    const std::string& inPath = operands[0];
    const std::string& outPath = operands[1];
    std::string error;
    const std::optional<std::string> plain = readFile(inPath, error);
    if (!plain) return fail(error);
    if (!StringCipher::IsUtf8(*plain)) {
        return fail(inPath + " is not UTF-8 text, and a document of it would not decrypt");
    }
    if (!writeFile(outPath, StringCipher::Encrypt(*plain, passPhrase), error)) return fail(error);
    return Done;
}

int AdconfigCommand::decrypt(const Operands& operands, const std::string& passPhrase) {
    const std::string& inPath = operands[0];
    std::string error;
    const std::optional<std::string> document = readFile(inPath, error);
    if (!document) return fail(error);
    StringCipher::Failure failure{};
    const std::optional<std::string> plain =
        StringCipher::TryDecryptBytes(*document, passPhrase, &failure);
    if (!plain) return fail(inPath + " does not decrypt: " + std::string(describe(failure)));
    // Documents are made from UTF-8 text; random bytes that pass the padding
    // check (a wrong pass phrase, about one time in 256) never are.
    if (!StringCipher::IsUtf8(*plain))
        return fail(inPath + " does not decrypt: the result is not UTF-8 text (a wrong pass phrase?)");
    out_.write(plain->data(), static_cast<std::streamsize>(plain->size()));
    out_.flush();
    if (!out_) return fail("cannot write the plain text to standard output");
    return Done;
}

int AdconfigCommand::check(const Operands& operands, const std::string& passPhrase) {
    const std::string& inPath = operands[0];
    std::string error;
    const std::optional<std::string> document = readFile(inPath, error);
    if (!document) return fail(error);
    StringCipher::Failure failure{};
    const std::optional<std::string> plain =
        StringCipher::TryDecrypt(*document, passPhrase, &failure);
    if (!plain)
        err_ << "adconfig: " << inPath << " does not decrypt: " << describe(failure) << "\n";
    // The game reads a document that does not decrypt as empty text.
    const DocumentCheck::Report report = DocumentCheck::read(plain.value_or(std::string()), type_);
    out_ << report.text();
    out_.flush();
    if (!out_) return fail("cannot write the report to standard output");
    if (!report.extracted) return fail("the game cannot read " + inPath + ": " + report.failure);
    return Done;
}

std::optional<std::string> AdconfigCommand::passPhrase(const std::optional<std::string>& passFile) {
    if (!passFile) {
        if (*passFromEnvironment_ == '\0') {
            fail("BUSLINE_CONFIG_PASS is empty");
            return std::nullopt;
        }
        return std::string(passFromEnvironment_);
    }
    std::string error;
    const std::optional<std::string> content = readFile(*passFile, error);
    if (!content) {
        fail(error);
        return std::nullopt;
    }
    std::string phrase = content->substr(0, content->find('\n'));
    if (!phrase.empty() && phrase.back() == '\r') phrase.pop_back();
    if (phrase.empty()) {
        fail("the first line of " + *passFile + " is empty; it must hold the pass phrase");
        return std::nullopt;
    }
    return phrase;
}

int AdconfigCommand::fail(std::string_view message) {
    err_ << "adconfig: " << message << "\n";
    return Failed;
}

int AdconfigCommand::badUsage(std::string_view message) {
    err_ << "adconfig: " << message << "\n" << usage();
    return BadUsage;
}
