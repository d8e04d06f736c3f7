// Runs the start-up set-up on the folder given as the only argument; the
// start-up drill kills it at random points.
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QString>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    adrelo::Database db;
    adrelo::Query query(db);
    adrelo::TableCursor table(db);
    adrelo::ContactSchema::startupSetup(db, query, table, QString::fromLocal8Bit(argv[1]));
    return 0;
}
