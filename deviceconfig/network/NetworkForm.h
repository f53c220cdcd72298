// The grid every network page's form is built on: a label and its control per
// row, kept in the top-left corner by spacers.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class NetworkForm
{
public:
    // Narrow: every line edit and combo the form makes is at most 150 pixels
    // wide (with its minimum, exactly 150).
    enum Fields { Wide, Narrow };

    explicit NetworkForm(QWidget* page, Fields fields = Wide);

    // "label" and a line edit on a new row (150 pixels at least).
    QLineEdit* edit(const QString& label, const char* name, int minimumWidth = 150);
    QLineEdit* password(const QString& label, const char* name);
    QComboBox* combo(const QString& label, const char* name);
    // A check box on a row of its own, or beside the last row's control.
    QCheckBox* check(const QString& text, const char* name, bool besideLast = false);
    // A widget on a row of its own, across the label and field columns.
    void wide(QWidget* widget);
    // A widget after the last row's control, in the next column (a label, a button).
    void besideLast(QWidget* widget);
    // A unit right after the last row's field, in the field's own cell: beside a field
    // narrower than its column it would otherwise stand at the column's far end.
    void unitAfterLast(QWidget* unit);
    // Spacers right of the fields and below the last row.
    void finish();
    QGridLayout* grid() const { return m_grid; }

private:
    QWidget* m_page;
    QGridLayout* m_grid;
    Fields m_fields;
    int m_row = 0;
    int m_column = 2;
};
