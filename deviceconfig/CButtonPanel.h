// A row of large tool buttons, each registered under an id.
#pragma once

#include <QIcon>
#include <QSize>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QAbstractButton;

class CButtonPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CButtonPanel(QWidget* parent = nullptr);

    // id -1 takes the next id of a counter shared by all panels (from 1).
    int addButton(const QString& text, const QString& whatsThis, QIcon icon, int id, QSize size);
    void setButtonHidden(int id, bool hidden);
    void setButtonEnabled(int id, bool enabled);
    QAbstractButton* button(int id) const;

signals:
    void btnClicked(int id);

private:
    QHBoxLayout* m_row;
    QButtonGroup* m_group;
};
