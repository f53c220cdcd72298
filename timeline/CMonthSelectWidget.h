#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;

// The date picker's month header: "<month>/<year>" between a previous-month and a
// next-month arrow.
class CMonthSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CMonthSelectWidget(QWidget* parent = nullptr);

    // Writes the label for the stored month (today at construction) and emits
    // selectMonth(0).
    void showInitialMonth();
    QDate shownMonth() const { return m_shownMonth; }
    QString labelText() const;
    QToolButton* leftButton() const { return m_left; }
    QToolButton* rightButton() const { return m_right; }

signals:
    // -1 previous month, 0 current month, 1 next month.
    void selectMonth(int step);

public slots:
    void onSelectMontLeft();
    void onSelectMonthRight();
    void onChangedMonthInfo(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void writeLabel();

    QStringList m_monthNames;
    QDate m_shownMonth;
    QLabel* m_label = nullptr;
    QToolButton* m_left = nullptr;
    QToolButton* m_right = nullptr;
};
