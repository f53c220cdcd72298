#pragma once

// Answers the next modal window a tested call opens, from the event loop that call
// runs: presses a button of a question box by its text, rejects it (Escape), or runs
// any step on the modal window (e.g. a tool's "Close").
#include "MessageBoxOf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QTimer>

#include <functional>

class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(std::function<void(QWidget*)> step) : m_step(std::move(step))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            m_timer.stop();
            ++m_count;
            m_step(modal);
        });
        m_timer.start();
    }

    // Presses the question box's button with this text; an empty text rejects the box.
    static ModalAnswer* questionBox(const QString& buttonText, QObject* parent)
    {
        auto* answer = new ModalAnswer([buttonText](QWidget* modal) {
            CMessageBox* box = messageBoxOf(modal);
            if (!box)
                return;
            if (buttonText.isEmpty()) {
                box->reject();
                return;
            }
            if (QAbstractButton* button = messageBoxButton(box, buttonText))
                button->click();
            else
                box->reject();
        });
        answer->setParent(parent);
        return answer;
    }

    int count() const { return m_count; }

private:
    std::function<void(QWidget*)> m_step;
    QTimer m_timer;
    int m_count = 0;
};
