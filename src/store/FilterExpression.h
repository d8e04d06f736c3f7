#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace adrelo {

class RowCache;
struct TableInfo;

// A parsed filter text: comparisons (field = 'text', field Like 'pat%', <>,
// <, >, <=, >=, Is [Not] Null) joined by And, or, Not and parentheses. Values
// are compared in memory, never spliced into SQL. In Like patterns only '%'
// is a wildcard. A null field matches no comparison.
class FilterExpression {
public:
    // Raises DbError naming the problem when the text cannot be read or names
    // a field the table lacks.
    static std::shared_ptr<const FilterExpression> parse(const QString& text,
                                                         const TableInfo& table);
    ~FilterExpression();

    // Per slot of the cache, whether its row passes. Not for an empty filter.
    // With ignoreAccents, Like comparisons that ignore case also ignore accents.
    std::vector<std::uint8_t> marks(RowCache& cache, bool caseInsensitive,
                                    bool ignoreAccents = false) const;
    bool isEmpty() const { return !m_root; }

    struct Node;

private:
    FilterExpression();
    std::unique_ptr<Node> m_root;
    int m_nodes = 0;
};

} // namespace adrelo
