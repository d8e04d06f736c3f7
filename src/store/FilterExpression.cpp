/*
 * Turns a filter text into a tree of Node objects and tests every cached row against it. The Lexer
 * hands tokens to a recursive-descent Parser, which numbers each node, flattens And and Or chains,
 * and marks a run of same-pattern Like tests as one contains search. At marks time, the
 * Evaluator's prepare first answers, for all rows at once, whatever the RowCache can answer, keyed
 * by node id, and combines answered kids upward. Only what remains is evaluated row by row through
 * eval and compare.
 */
#include "FilterExpression.h"

#include "DbError.h"
#include "RowCache.h"
#include "TableInfo.h"
#include "TextFold.h"

#include <string_view>

namespace adrelo {

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, IsNotNull };

struct Token {
    enum Kind { End, Ident, String, Number, Symbol } kind = End;
    QString text;
    int pos = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    Token next() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        Token t;
        // Message positions count from 1; at the end of the text the End token points one past the
        // last character.
        t.pos = m_pos + 1;
        if (m_pos >= m_text.size()) return t;
        const QChar c = m_text[m_pos];
        if (c == u'\'') return stringToken(t);
        if (c.isLetter() || c == u'_') {
            const int start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
                ++m_pos;
            t.kind = Token::Ident;
            t.text = m_text.mid(start, m_pos - start);
            return t;
        }
        // A bracketed or double-quoted field name may hold spaces or operator characters; the name
        // is the text between the delimiters, taken as it is.
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            const int end = m_text.indexOf(close, m_pos + 1);
            if (end < 0) fail(QStringLiteral("unclosed field name"), t.pos);
            t.kind = Token::Ident;
            t.text = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return t;
        }
        // A minus or a dot starts a number only when a digit follows, so "-5" and ".5" are numbers
        // but a lone "-" is not.
        if (c.isDigit() || ((c == u'-' || c == u'.') && m_pos + 1 < m_text.size() &&
                            m_text[m_pos + 1].isDigit())) {
            const int start = m_pos++;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            t.kind = Token::Number;
            t.text = m_text.mid(start, m_pos - start);
            return t;
        }
        // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
        for (const char* sym : {"<>", "<=", ">=", "!=", "=", "<", ">", "(", ")"}) {
            const QString s = QString::fromLatin1(sym);
            if (QStringView(m_text).mid(m_pos).startsWith(s)) {
                m_pos += int(s.size());
                t.kind = Token::Symbol;
                t.text = s;
                return t;
            }
        }
        fail(QStringLiteral("unexpected character '%1'").arg(c), t.pos);
        return t;
    }

    [[noreturn]] void fail(const QString& what, int pos) const {
        // A runaway text is cut so the message stays readable.
        const QString shown =
            m_text.size() > 300 ? m_text.left(300) + QStringLiteral("\u2026") : m_text;
        throw DbError(
            QStringLiteral("Filter error: %1 at position %2 in: %3").arg(what).arg(pos).arg(shown));
    }

private:
    Token stringToken(Token t) {
        ++m_pos;
        QString value;
        for (;;) {
            if (m_pos >= m_text.size()) fail(QStringLiteral("unclosed text literal"), t.pos);
            const QChar ch = m_text[m_pos++];
            if (ch == u'\'') {
                if (m_pos < m_text.size() && m_text[m_pos] == u'\'') {
                    value += u'\''; // two apostrophes stand for one
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += ch;
        }
        t.kind = Token::String;
        t.text = value;
        return t;
    }

    QString m_text;
    int m_pos = 0;
};

bool isNumeric(FieldType t) {
    // Date-times and booleans count as numeric, so a number literal compares with them by value
    // rather than character by character.
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::DateTime ||
           t == FieldType::Boolean;
}

std::vector<std::string> splitPattern(const std::string& pattern) {
    // Splits on '%': "a%b%" gives {"a", "b", ""}, and a pattern without '%' gives one piece.
    std::vector<std::string> segs{std::string()};
    for (char c : pattern) {
        if (c == '%')
            segs.emplace_back();
        else
            segs.back() += c;
    }
    return segs;
}

bool likeMatch(std::string_view value, const std::vector<std::string>& segs) {
    // Without a wildcard the whole value must equal the pattern.
    if (segs.size() == 1) return value == segs[0];
    const std::string& first = segs.front();
    const std::string& last = segs.back();
    // The length check keeps the prefix and the suffix from overlapping: "ab" fails "ab%b" even
    // though it starts with "ab" and ends with "b".
    if (value.size() < first.size() + last.size()) return false;
    if (value.substr(0, first.size()) != first) return false;
    if (value.substr(value.size() - last.size()) != last) return false;
    size_t pos = first.size();
    const size_t limit = value.size() - last.size();
    for (size_t i = 1; i + 1 < segs.size(); ++i) {
        if (segs[i].empty()) continue;
        // Each middle piece is searched for after the previous one and before the suffix. Example:
        // "abcbd" against "a%b%d" finds "b" at 1 within "abcb", then the suffix "d" has already
        // matched.
        const size_t at = value.substr(0, limit).find(segs[i], pos);
        if (at == std::string_view::npos) return false;
        pos = at + segs[i].size();
    }
    return true;
}

} // namespace

struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare } kind = Compare;
    std::vector<std::unique_ptr<Node>> kids;
    // field indexes the table's fields; id indexes the Evaluator's per-node vectors.
    int field = -1;
    bool numericField = false;
    Op op = Op::Eq;
    std::string raw, folded;                    // the literal
    std::vector<std::string> rawSegs, foldSegs; // Like pattern pieces
    std::vector<std::string> searchSegs;        // the same, accents removed
    int id = 0;
    bool isNumber = false;
    double number = 0;
    // Set when this node is an "any of these fields contains X" disjunction.
    std::vector<int> containsFields;
};

namespace {

using Node = FilterExpression::Node;

class Parser {
public:
    Parser(const QString& text, const TableInfo& table) : m_lexer(text), m_table(table) {
        // Loads the first token so that each parse step can look at m_tok before consuming it.
        advance();
    }

    std::unique_ptr<Node> parseAll() {
        auto root = parseOr();
        // Anything left after a whole expression, such as a stray ')', is an error.
        if (m_tok.kind != Token::End)
            m_lexer.fail(QStringLiteral("unexpected '%1'").arg(m_tok.text), m_tok.pos);
        return root;
    }

    int nodeCount() const { return m_nodes; }

private:
    std::unique_ptr<Node> newNode() {
        auto node = std::make_unique<Node>();
        // Ids count up in creation order, so nodeCount gives the size of the Evaluator's per-id
        // vectors.
        node->id = m_nodes++;
        return node;
    }
    void advance() { m_tok = m_lexer.next(); }
    bool isWord(const char* w) const {
        return m_tok.kind == Token::Ident &&
               m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* s) const {
        return m_tok.kind == Token::Symbol && m_tok.text == QLatin1String(s);
    }

    std::unique_ptr<Node> parseOr() {
        // Or binds looser than And, and And looser than Not: "a=1 or b=1 and c=1" groups as a=1 or
        // (b=1 and c=1). A chain becomes one node with all its operands as kids.
        auto left = parseAnd();
        if (!isWord("or")) return left;
        auto node = newNode();
        node->kind = Node::Or;
        node->kids.push_back(std::move(left));
        while (isWord("or")) {
            advance();
            node->kids.push_back(parseAnd());
        }
        // Only an Or node can become a contains search.
        markContains(*node);
        return node;
    }

    std::unique_ptr<Node> parseAnd() {
        auto left = parseUnary();
        if (!isWord("and")) return left;
        auto node = newNode();
        node->kind = Node::And;
        node->kids.push_back(std::move(left));
        while (isWord("and")) {
            advance();
            node->kids.push_back(parseUnary());
        }
        return node;
    }

    // Nesting deeper than any composed filter is refused before it can
    // exhaust the stack; the tree stays shallow for evaluation too.
    static constexpr int kMaxDepth = 200;
    struct DepthGuard {
        int& depth;
        // Nesting is counted through parseUnary, so every Not and every parenthesis adds a level;
        // operands in one And or Or chain do not.
        DepthGuard(int& d, const Parser& p) : depth(d) {
            if (++depth > kMaxDepth)
                p.m_lexer.fail(QStringLiteral("nested more than %1 levels deep").arg(kMaxDepth),
                               p.m_tok.pos);
        }
        // The destructor undoes the count on every return and also when a parse error unwinds the
        // stack.
        ~DepthGuard() { --depth; }
    };

    std::unique_ptr<Node> parseUnary() {
        const DepthGuard guard(m_depth, *this);
        if (isWord("not")) {
            advance();
            auto node = newNode();
            node->kind = Node::Not;
            node->kids.push_back(parseUnary());
            return node;
        }
        if (isSymbol("(")) {
            advance();
            auto inner = parseOr();
            if (!isSymbol(")")) m_lexer.fail(QStringLiteral("missing ')'"), m_tok.pos);
            advance();
            // Parentheses leave no node of their own; the inner tree is returned as it is.
            return inner;
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison() {
        if (m_tok.kind != Token::Ident)
            m_lexer.fail(QStringLiteral("field name expected"), m_tok.pos);
        auto node = newNode();
        // An unknown field fails here, and the message gives both the field's name and the table's
        // name.
        node->field = m_table.fieldIndex(m_tok.text);
        if (node->field < 0)
            m_lexer.fail(QStringLiteral("field '%1' not found in %2").arg(m_tok.text, m_table.name),
                         m_tok.pos);
        node->numericField = isNumeric(m_table.fields[node->field].type);
        advance();
        // "Is Null" and "Is Not Null" take no value after them.
        if (isWord("is")) {
            advance();
            node->op = Op::IsNull;
            if (isWord("not")) {
                advance();
                node->op = Op::IsNotNull;
            }
            if (!isWord("null")) m_lexer.fail(QStringLiteral("'Null' expected"), m_tok.pos);
            advance();
            return node;
        }
        if (isWord("like"))
            node->op = Op::Like;
        else if (isSymbol("="))
            node->op = Op::Eq;
        else if (isSymbol("<>") || isSymbol("!="))
            node->op = Op::Ne;
        else if (isSymbol("<"))
            node->op = Op::Lt;
        else if (isSymbol(">"))
            node->op = Op::Gt;
        else if (isSymbol("<="))
            node->op = Op::Le;
        else if (isSymbol(">="))
            node->op = Op::Ge;
        else
            m_lexer.fail(QStringLiteral("comparison expected after field name"), m_tok.pos);
        advance();
        // The right side must be a quoted text or a number; a field name is not accepted there.
        if (m_tok.kind != Token::String && m_tok.kind != Token::Number)
            m_lexer.fail(QStringLiteral("value expected"), m_tok.pos);
        const QString literal = m_tok.text;
        node->raw = TextFold::utf8(literal);
        node->folded = TextFold::folded(literal);
        // A quoted literal that reads as a number, such as '42', also counts as a number, so a
        // numeric field compares with it by value.
        node->number = literal.toDouble(&node->isNumber);
        if (node->op == Op::Like) {
            // The pattern is split in three forms (exact, case-folded and accent-free), so eval
            // never splits a pattern per row.
            node->rawSegs = splitPattern(node->raw);
            node->foldSegs = splitPattern(node->folded);
            node->searchSegs = splitPattern(TextFold::searchKey(literal));
        }
        advance();
        return node;
    }

    // "(a Like '%x%' or b Like '%x%' ...)" can be answered by one search.
    static void markContains(Node& node) {
        const Node& first = *node.kids.front();
        if (first.kind != Node::Compare || first.op != Op::Like || first.foldSegs.size() != 3 ||
            !first.foldSegs[0].empty() || !first.foldSegs[2].empty() ||
            first.folded.find('\x01') != std::string::npos)
            return;
        std::vector<int> fields;
        for (const auto& kid : node.kids) {
            // Every kid must be a Like with the same literal, or the Or is left to be evaluated
            // normally. Example: (Name Like '%ann%' or City Like '%ann%') gives containsFields
            // {Name, City}.
            if (kid->kind != Node::Compare || kid->op != Op::Like || kid->raw != first.raw) return;
            fields.push_back(kid->field);
        }
        node.containsFields = std::move(fields);
    }

    Lexer m_lexer;
    const TableInfo& m_table;
    Token m_tok;
    int m_depth = 0;
    int m_nodes = 0;
};

struct Evaluator {
    RowCache& cache;
    bool ci;
    bool ignoreAccents;
    // Per node id: the search answer of an "any of these fields contains"
    // node (-1: none), and the kids of each And, those answered by a search
    // first: they cost a look-up and reject most rows.
    std::vector<int> hitsOf;
    std::vector<std::vector<std::uint8_t>> hits;
    std::vector<std::vector<const Node*>> andOrder;
    mutable std::string scratch;

    // ignoreAccents takes effect only together with case-insensitivity.
    Evaluator(RowCache& c, bool caseInsensitive, bool accents, int nodes)
        : cache(c), ci(caseInsensitive), ignoreAccents(accents && caseInsensitive),
          hitsOf(size_t(nodes), -1), andOrder(size_t(nodes)) {}

    void prepare(const Node& n) {
        // The contains search uses the folded middle piece, so it runs only when case is ignored;
        // otherwise the Or is evaluated row by row.
        if (ci && !n.containsFields.empty()) {
            answer(n,
                   cache.containsAny(n.containsFields, n.kids.front()->foldSegs[1], ignoreAccents));
            return;
        }
        if (n.kind == Node::Compare) {
            // Equality on text is answered for every row in one pass over the column.
            if ((n.op == Op::Eq || n.op == Op::Ne) && !(n.numericField && n.isNumber))
                answer(n, cache.equalRows(n.field, ci ? n.folded : n.raw, ci, n.op == Op::Ne));
            return;
        }
        for (const auto& k : n.kids)
            prepare(*k);
        // A node whose kids are all answered needs no ordering of its kids.
        if (combine(n)) return;
        if (n.kind == Node::And) {
            std::vector<const Node*>& order = andOrder[size_t(n.id)];
            // Answered kids go first, in their original order, and the rest follow. The And's
            // result stays the same; only how soon a row is rejected changes.
            for (const auto& k : n.kids)
                if (hitsOf[size_t(k->id)] >= 0) order.push_back(k.get());
            for (const auto& k : n.kids)
                if (hitsOf[size_t(k->id)] < 0) order.push_back(k.get());
        }
    }

    void answer(const Node& n, std::vector<std::uint8_t> rows) {
        hitsOf[size_t(n.id)] = int(hits.size());
        hits.push_back(std::move(rows));
    }

    // A node whose kids are all answered for every row is answered too, a
    // whole vector of marks at a time.
    bool combine(const Node& n) {
        for (const auto& k : n.kids)
            if (hitsOf[size_t(k->id)] < 0) return false;
        // The first kid's marks are copied rather than moved, because that kid's answer stays in
        // hits.
        std::vector<std::uint8_t> out = hits[size_t(hitsOf[size_t(n.kids.front()->id)])];
        const size_t rows = out.size();
        if (n.kind == Node::Not) {
            for (size_t r = 0; r < rows; ++r)
                out[r] = out[r] ^ 1;
        }
        for (size_t i = 1; i < n.kids.size(); ++i) {
            const std::vector<std::uint8_t>& k = hits[size_t(hitsOf[size_t(n.kids[i]->id)])];
            if (n.kind == Node::And)
                for (size_t r = 0; r < rows; ++r)
                    out[r] &= k[r];
            else
                for (size_t r = 0; r < rows; ++r)
                    out[r] |= k[r];
        }
        answer(n, std::move(out));
        return true;
    }

    bool eval(const Node& n, int slot) const {
        // A node with a whole-table answer is read by slot, without visiting its kids.
        if (const int h = hitsOf[size_t(n.id)]; h >= 0) return hits[size_t(h)][size_t(slot)];
        switch (n.kind) {
        case Node::And:
            for (const Node* k : andOrder[size_t(n.id)])
                if (!eval(*k, slot)) return false;
            return true;
        case Node::Or:
            for (const auto& k : n.kids)
                if (eval(*k, slot)) return true;
            return false;
        case Node::Not:
            return !eval(*n.kids.front(), slot);
        case Node::Compare:
            return compare(n, slot);
        }
        return false;
    }

    bool compare(const Node& n, int slot) const {
        const bool null = cache.isNull(slot, n.field);
        if (n.op == Op::IsNull) return null;
        if (n.op == Op::IsNotNull) return !null;
        // A null field fails every other test, Ne included, so "x <> 'a'" does not match rows
        // where x is null.
        if (null) return false;
        if (n.op == Op::Like && ignoreAccents)
            return likeMatch(cache.searchText(slot, n.field, scratch), n.searchSegs);
        const std::string_view value =
            ci ? cache.folded(slot, n.field, scratch) : cache.raw(slot, n.field);
        if (n.op == Op::Like) return likeMatch(value, ci ? n.foldSegs : n.rawSegs);
        int order;
        if (n.numericField && n.isNumber) {
            const double v =
                QByteArray::fromRawData(value.data(), qsizetype(value.size())).toDouble();
            order = v < n.number ? -1 : (v > n.number ? 1 : 0);
        } else {
            // Other comparisons are bytewise on the UTF-8 text, so '10' sorts before '9'.
            order = value.compare(ci ? n.folded : n.raw);
        }
        switch (n.op) {
        case Op::Eq:
            return order == 0;
        case Op::Ne:
            return order != 0;
        case Op::Lt:
            return order < 0;
        case Op::Gt:
            return order > 0;
        case Op::Le:
            return order <= 0;
        case Op::Ge:
            return order >= 0;
        default:
            // Like and the null tests have already returned above.
            return false;
        }
    }
};

} // namespace

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;

std::shared_ptr<const FilterExpression> FilterExpression::parse(const QString& text,
                                                                const TableInfo& table) {
    // The constructor is private, so make_shared cannot reach it and the object is built with new.
    std::shared_ptr<FilterExpression> expr(new FilterExpression);
    // Blank text gives an expression with no root; isEmpty reports this, and marks must not be
    // called on it.
    if (text.trimmed().isEmpty()) return expr;
    Parser parser(text, table);
    expr->m_root = parser.parseAll();
    expr->m_nodes = parser.nodeCount();
    return expr;
}

std::vector<std::uint8_t> FilterExpression::marks(RowCache& cache, bool caseInsensitive,
                                                  bool ignoreAccents) const {
    Evaluator ev(cache, caseInsensitive, ignoreAccents, m_nodes);
    ev.prepare(*m_root);
    // When prepare answered the root, that root's marks vector is the result and is moved out.
    if (const int h = ev.hitsOf[size_t(m_root->id)]; h >= 0) // answered for every row
        return std::move(ev.hits[size_t(h)]);
    // Rows are tested in storage order, which reads memory in step.
    std::vector<std::uint8_t> pass(size_t(cache.size()));
    for (int slot = 0; slot < cache.size(); ++slot)
        pass[size_t(slot)] = ev.eval(*m_root, slot);
    return pass;
}

} // namespace adrelo
