#pragma once

#include "widgets/MessageBoxes.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <utility>

namespace adrelo::test {

// While it lives, every message, question and input box is answered in place
// of the user and recorded, so a window test never blocks on a box. Each
// prompt takes the first of `answers` while any are left, and then the
// fallback: a fixed value, or what a function of the test gives for it. The
// default fallback answers nothing, which is No to a question and cancels an
// input box. Made inside another one's lifetime, it hands the prompts back to
// the outer one when it ends.
class PromptResponder {
public:
    using Prompt = MessageBoxes::Prompt;
    using Answer = std::function<QVariant(const Prompt&)>;

    explicit PromptResponder(QVariant fallback = QVariant())
        : PromptResponder(Answer([fallback](const Prompt&) { return fallback; })) {}
    explicit PromptResponder(Answer answer) : m_answer(std::move(answer)), m_outer(s_current) {
        s_current = this;
        install();
    }
    ~PromptResponder() {
        s_current = m_outer;
        if (m_outer)
            m_outer->install();
        else
            MessageBoxes::setResponder({});
    }
    PromptResponder(const PromptResponder&) = delete;
    PromptResponder& operator=(const PromptResponder&) = delete;

    // Given first, one a prompt, in order.
    std::deque<QVariant> answers;
    // Every prompt shown, in order.
    QList<Prompt> prompts;

    QStringList texts() const {
        QStringList out;
        for (const Prompt& prompt : prompts)
            out << prompt.text;
        return out;
    }
    QStringList captions() const {
        QStringList out;
        for (const Prompt& prompt : prompts)
            out << prompt.caption;
        return out;
    }

private:
    void install() {
        MessageBoxes::setResponder([this](const Prompt& prompt) {
            prompts << prompt;
            if (answers.empty()) return m_answer(prompt);
            QVariant answer = std::move(answers.front());
            answers.pop_front();
            return answer;
        });
    }

    inline static PromptResponder* s_current = nullptr;
    Answer m_answer;
    PromptResponder* m_outer;
};

} // namespace adrelo::test
