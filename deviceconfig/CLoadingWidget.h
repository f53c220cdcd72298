// A widget that covers itself with an animated "loading" overlay whenever it
// is disabled: how a configuration page shows that it waits for its record.
#pragma once

#include <QWidget>

class QLabel;
class QMovie;

class CLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLoadingWidget(QWidget* parent = nullptr);

    QWidget* overlay() const { return m_overlay; }
    QMovie* movie() const { return m_movie; }

signals:
    void showLoading();
    void hideLoading();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_overlay;
    QLabel* m_label;
    QMovie* m_movie; // child of this widget
};
