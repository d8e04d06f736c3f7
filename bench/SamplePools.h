#pragma once

#include <vector>

namespace adrelo::bench {

// A name as written in its own script, with the Latin spelling that its owner
// would use in an e-mail address (nullptr: the name itself, accents dropped).
struct SampleName {
    const char* native;
    const char* latin = nullptr;
};

struct SamplePlace {
    const char* city;
    const char* state;
};

// Everything the generator draws from for contacts living in one country.
// Texts are UTF-8. In formats '#' is a digit and 'A' a capital letter; an
// address format places the house number ({n}) and the street ({s}).
struct SampleCountry {
    const char* name;      // as stored in the country fields
    const char* localName; // sometimes stored instead; nullptr: none
    const char* phoneCode; // an entry of the calling-code list
    const char* phoneFormat;
    const char* mobileFormat;
    const char* zipFormat;
    const char* addressFormat;
    int weight; // share of contacts, relative
    std::vector<SamplePlace> places;
    std::vector<const char*> streets;
    std::vector<SampleName> firstNames;
    std::vector<SampleName> lastNames;
    std::vector<const char*> mailDomains;
    const char* webSuffix;
    // Company names: {L} and {M} are last names, {P} a word, {K} a trade.
    std::vector<const char*> companyFormats;
    std::vector<const char*> localTitles;
};

struct SampleGroup {
    const char* name;
    bool business;
    int weight;
};

// The fixed pools of realistic values that generated address books use.
class SamplePools {
public:
    static const std::vector<SampleCountry>& countries();
    static const std::vector<SampleGroup>& groups();
    static const std::vector<const char*>& companyWords();
    static const std::vector<const char*>& trades();
    static const std::vector<const char*>& titles();
    static const std::vector<const char*>& departments();
    static const std::vector<const char*>& addressSecondLines();
    static const std::vector<const char*>& notes();
    static const std::vector<const char*>& commonMailDomains();
};

} // namespace adrelo::bench
