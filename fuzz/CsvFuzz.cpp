// Any bytes read as a CSV file: no crash, no hang, nothing undefined.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace adrelo;
    (void)fuzz::contactsOf(fuzz::bytesOf(data, size), ContactImport::Format::Csv);
    return 0;
}
