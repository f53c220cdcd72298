#pragma once

// Closes the next modal message box that a tested call opens, and keeps its title and
// text, so that a test can run code that asks the user without blocking.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

class ModalBoxCatcher : public QObject
{
public:
    ModalBoxCatcher()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_title = box->windowTitle();
            m_text = box->text();
            ++m_count;
            box->reject();
        });
        m_timer.start();
    }

    int count() const { return m_count; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }

private:
    QTimer m_timer;
    int m_count = 0;
    QString m_title;
    QString m_text;
};
