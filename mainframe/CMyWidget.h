#pragma once

#include <QWidget>

class QLabel;

// A small widget holding one label ("test"), for a menu or dialog that wants to embed a
// widget (see CMyAction). No window creates it yet.
class CMyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CMyWidget(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};
