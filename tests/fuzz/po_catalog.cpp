// A translators' PO file, read and looked up.
#include "FuzzInput.h"
#include "platform/PoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<qm::PoCatalog::Problem> problems;
    const qm::PoCatalog catalog = qm::PoCatalog::Parse(qm::fuzz::Text(data, size), problems);
    catalog.Find("", "设置");
    catalog.IsBroken("notice", "返回");
    return 0;
}
