// Opens the book in the folder given first, makes the change the second
// argument names, says "done" and waits to be killed.
#include "UndoStepKinds.h"

#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    adrelo::test::UndoEngine engine(QString::fromLocal8Bit(argv[1]));
    adrelo::test::stepKind(QString::fromLatin1(argv[2])).change(engine);
    std::puts("done");
    std::fflush(stdout);
    QThread::sleep(600);
    return 0;
}
