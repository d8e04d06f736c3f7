#pragma once

#include "widgets/ErrorBox.h"

#include <QString>
#include <QStringList>

namespace adrelo::test {

// While it lives, the text of every error that would open the error box is
// added to `texts` instead, so a window test never blocks on a box and can
// read what the user would have been told. Made inside another one's
// lifetime, it hands the errors back to the outer one when it ends.
class ErrorSink {
public:
    explicit ErrorSink(QStringList& texts) : m_texts(texts), m_outer(s_current) {
        s_current = this;
        install();
    }
    ~ErrorSink() {
        s_current = m_outer;
        if (m_outer)
            m_outer->install();
        else
            ErrorBox::setSink({});
    }
    ErrorSink(const ErrorSink&) = delete;
    ErrorSink& operator=(const ErrorSink&) = delete;

private:
    void install() {
        ErrorBox::setSink([this](const QString& text) { m_texts << text; });
    }

    inline static ErrorSink* s_current = nullptr;
    QStringList& m_texts;
    ErrorSink* m_outer;
};

} // namespace adrelo::test
