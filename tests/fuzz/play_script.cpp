// Play scripts, as the game's --play option reads them.
#include "FuzzInput.h"
#include "app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    qm::PlayScript::Load(qm::fuzz::WriteInput("script.play", data, size), error);
    return 0;
}
