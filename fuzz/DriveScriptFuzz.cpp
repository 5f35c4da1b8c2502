// libFuzzer target for the drive-script parser: any text is parsed into
// commands or refused with an error at a line inside the text; a parsed
// script's numbers stay in their bounds. A broken property aborts.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/runtime/DriveScript.h"

namespace {
void require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::DriveScript::parse(text);
    if (auto* error = std::get_if<engine::DriveScriptError>(&parsed)) {
        long lines = 1;
        for (char c : text) lines += c == '\n';
        require(error->line >= 1 && error->line <= lines && !error->message.empty());
        return 0;
    }
    for (const engine::DriveCommand& command : std::get<engine::DriveScript>(parsed).commands()) {
        require(command.frames >= 0 && command.frames <= engine::DriveScript::kMaxFrames);
        require(command.seconds >= 0 && command.seconds <= engine::DriveScript::kMaxSeconds);
    }
    return 0;
}
