#pragma once

#include <QString>
#include <optional>

namespace adrelo {

// Dates as files write them, to and from the stored date-time value.
class DateText {
public:
    struct Parsed {
        std::optional<double> value; // the date (with its time when given)
        bool noYear = false;         // "--0512": a day of the year only
    };
    // ISO dates with or without dashes and with a time, "--MMDD", and the
    // m/d/yyyy and d.m.yyyy forms of desktop exports. Nothing parsed: no
    // value and noYear false. "0/0/00" (an empty date in some exports)
    // parses as empty.
    static Parsed parse(const QString& text);
    static bool isEmptyDate(const QString& text);

    // "1980-05-12"; with a time of day "1980-05-12T14:30:00.123"; without
    // a year "--05-12".
    static QString isoText(double value);
    // vCard 4.0 "19800512", 3.0 "1980-05-12"; without a year 4.0 "--0512"
    // and 3.0 the year kOmittedYear, named by X-APPLE-OMIT-YEAR.
    static QString vcardDate(double value, bool basic);
    static constexpr int kOmittedYear = 1604;
    static bool hasTimeOfDay(double value);
};

} // namespace adrelo
