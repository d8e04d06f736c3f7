// Any bytes read as a CSV file: no crash, no hang, nothing undefined; and
// read in pieces on several threads, the same as read in one go.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace adrelo;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    (void)fuzz::contactsOf(bytes, ContactImport::Format::Csv);
    fuzz::checkPieces(bytes, ContactImport::Format::Csv);
    return 0;
}
