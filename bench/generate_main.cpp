// adrelo_generate N path/contacts.abs: writes an address book of N generated
// contacts, for benchmarks and screenshots.

#include "ContactGenerator.h"

#include "store/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    // It needs exactly two arguments; otherwise ok stays false. toInt also clears ok for a
    // non-number.
    const int count = args.size() == 3 ? args[1].toInt(&ok) : 0;
    // A negative count is rejected, while 0 is accepted.
    if (!ok || count < 0) {
        std::fprintf(
            stderr,
            "usage: adrelo_generate N path/contacts.abs\n"
            "Writes a new address book of N contacts; an existing file is not overwritten.\n");
        // Exits with 2 for bad usage and 1 when writing throws a DbError.
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    try {
        adrelo::bench::ContactGenerator::write(count, args[2]);
    } catch (const adrelo::DbError& e) {
        std::fprintf(stderr, "adrelo_generate: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("Wrote %d contacts to %s in %.1f s\n", count, qPrintable(args[2]),
                double(timer.elapsed()) / 1000.0);
    return 0;
}
