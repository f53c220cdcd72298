#pragma once

// Answers the modal message boxes a tested call opens with a chosen button, and keeps
// what they said, so that code that asks the user runs without blocking.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == m_last)
                return;
            m_last = box;
            m_titles << box->windowTitle();
            m_texts << box->text();
            if (m_onBox)
                m_onBox();
            if (QAbstractButton* button = box->button(m_answer))
                button->click();
            else
                box->reject();
        });
        m_timer.start();
    }

    // Runs when a box is seen, before it is answered.
    void onBox(std::function<void()> f) { m_onBox = std::move(f); }
    int count() const { return m_texts.size(); }
    QStringList titles() const { return m_titles; }
    QStringList texts() const { return m_texts; }

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    QMessageBox* m_last = nullptr;
    QStringList m_titles;
    QStringList m_texts;
    std::function<void()> m_onBox;
};
