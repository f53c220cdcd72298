#include "widgets/TableColumns.h"

#include "widgets/TextFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace tablecolumns {

int cellWidth(const QAbstractItemView* view, const QString& text)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    // The width of the line the view lays the text out in, rounded up: it may exceed
    // the font's advance for the text, and a cell a fraction of a pixel too narrow
    // elides its text.
    QTextLayout layout(text, view->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();
    const int advance = int(std::ceil(line.naturalTextWidth()));
    return advance + 2 * (margin + 1) + 1;
}

int headerWidth(const QHeaderView* header, int section)
{
    const QString text =
        header->model() ? header->model()->headerData(section, header->orientation()).toString()
                        : QString();
    QFont bold = header->font();
    bold.setBold(true);
    const int extra =
        QFontMetrics(bold).horizontalAdvance(text) - header->fontMetrics().horizontalAdvance(text);
    return header->sectionSizeHint(section) + qMax(0, extra);
}

int fit(QTableView* table, const QVector<Column>& columns)
{
    table->ensurePolished();
    QHeaderView* header = table->horizontalHeader();
    header->ensurePolished();
    int total = 0;
    for (int c = 0; c < columns.size(); ++c) {
        int width = qMax(columns[c].width, headerWidth(header, c));
        for (const QString& text : columns[c].widest)
            width = qMax(width, cellWidth(table, text));
        table->setColumnWidth(c, width);
        total += width;
    }
    return total;
}

QString widestDigits(const QAbstractItemView* view, const QString& pattern)
{
    return textfit::widestText(view->fontMetrics(), pattern);
}

} // namespace tablecolumns
