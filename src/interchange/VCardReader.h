#pragma once

#include "RawCard.h"

#include <functional>

namespace adrelo {

// Reads the cards of a vCard 2.1, 3.0 or 4.0 text: unfolds lines, decodes
// quoted-printable values in their character set, keeps the first embedded photo
// (other pictures are skipped), and
// hands each complete card to the sink. Lines it cannot read are reported
// with their line number; a card without its end or of an unknown version is
// reported and not handed on.
class VCardReader {
public:
    using Sink = std::function<void(RawCard&&)>;

    static QList<ImportProblem> read(QStringView text, const QString& fileName, const Sink& sink);

    // The most problems listed for one file; the rest are counted in one line.
    static constexpr int kMaxProblems = 100;
};

} // namespace adrelo
