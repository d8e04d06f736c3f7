/*
 * Builds the personal and business labelled-field lists from the field table once each and hands
 * out references to those same lists.
 */
#include "LabelledFields.h"

namespace adrelo {

namespace {

QList<LabelledField> labelledOf(FieldSide side) {
    QList<LabelledField> out;
    for (const Field f : ContactFields::labelled(side))
        out << LabelledField{f, QString::fromLatin1(ContactFields::info(f).cardLabel),
                             ContactFields::continuation(f)};
    return out;
}

} // namespace

const QList<LabelledField>& personalLabelledFields() {
    // A function-local static, built on the first call and shared by every later one.
    static const QList<LabelledField> fields = labelledOf(FieldSide::Personal);
    return fields;
}

const QList<LabelledField>& businessLabelledFields() {
    static const QList<LabelledField> fields = labelledOf(FieldSide::Business);
    return fields;
}

} // namespace adrelo
