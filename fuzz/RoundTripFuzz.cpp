// What a file gives, once imported, goes out and comes back field for field
// through vCard 4.0, vCard 3.0 and CSV.

#include "FuzzSupport.h"

#include "interchange/ContactExport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace adrelo;

// Compares the contact count, every text field, and whether a birthday is present (not its value).
// On a mismatch it prints each differing field of the contacts both lists hold, then the two
// counts, and aborts so the fuzzer keeps the input.
void expectSame(const QList<ContactRecord>& before, const QList<ContactRecord>& after,
                const char* format) {
    bool same = before.size() == after.size();
    for (qsizetype i = 0; same && i < before.size(); ++i)
        same = before[i].text == after[i].text &&
               before[i].birthday.has_value() == after[i].birthday.has_value();
    if (same) return;
    std::fprintf(stderr, "round trip through %s changed the contacts\n", format);
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
        for (int f = 0; f < kTextFieldCount; ++f)
            if (before[i].text[size_t(f)] != after[i].text[size_t(f)])
                std::fprintf(stderr, "contact %d, %s: \"%s\" became \"%s\"\n", int(i),
                             qPrintable(ContactFields::column(Field(f))),
                             qPrintable(before[i].text[size_t(f)]),
                             qPrintable(after[i].text[size_t(f)]));
    std::fprintf(stderr, "%d contacts became %d\n", int(before.size()), int(after.size()));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // The first byte picks the reader; the rest is the file.
    if (bytes.isEmpty()) return 0;
    // The lowest bit of the first byte chooses the reader: odd reads CSV, even reads vCard.
    const auto in = bytes[0] & 1 ? ContactImport::Format::Csv : ContactImport::Format::VCard;
    const QList<ContactRecord> first = fuzz::contactsOf(bytes.mid(1), in);
    QList<StoredContact> stored;
    for (const ContactRecord& r : first)
        stored << StoredContact{stored.size() + 1, r};
    const struct {
        ContactExport::Format format;
        ContactImport::Format reader;
        const char* name;
    } trips[] = {{ContactExport::Format::VCard40, ContactImport::Format::VCard, "vCard 4.0"},
                 {ContactExport::Format::VCard30, ContactImport::Format::VCard, "vCard 3.0"},
                 {ContactExport::Format::Csv, ContactImport::Format::Csv, "CSV"}};
    // Each export is read back with the reader for its format and compared with the first import,
    // so a field that either the exporter or the reader alters fails for that format only.
    for (const auto& trip : trips)
        expectSame(first, fuzz::contactsOf(ContactExport::document(stored, trip.format), trip.reader),
                   trip.name);
    return 0;
}
