#pragma once

#include <QPointer>
#include <QWidgetAction>

// A menu action that shows a prepared widget: createWidget() hands out the held widget
// under the container's parent. No menu uses it yet.
class CMyAction : public QWidgetAction
{
    Q_OBJECT
public:
    // The action does not own the widget; the first container that shows it does.
    CMyAction(QWidget* widget, QObject* parent = nullptr);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<QWidget> m_widget;
};
