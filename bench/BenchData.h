#pragma once

#include <QString>

namespace adrelo::bench {

// The generated address books that benchmarks open, one folder per size
// under a root folder, each remade when the generator's data has changed.
class BenchData {
public:
    explicit BenchData(const QString& root);

    // Generates the book of `size` contacts unless an up-to-date one exists.
    void ensure(int size) const;
    // The data folder (ending in '/') that holds that book's contacts.abs.
    QString folder(int size) const;

private:
    QString m_root;
};

// A book's size as figures name it: 1000 -> "1k", 1000000 -> "1M".
QString sizeLabel(int size);

} // namespace adrelo::bench
