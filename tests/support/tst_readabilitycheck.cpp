// The readability check on small windows with one known fault each (or none): what it
// reports must name the widget and the text, and a readable window gives nothing.
#include "ReadabilityCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

using WindowBuilder = QWidget* (*)();

QWidget* readableForm()
{
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("Brightness")));
    layout->addWidget(new QPushButton(QStringLiteral("Apply to All Channels")));
    layout->addWidget(new QCheckBox(QStringLiteral("Remember Password")));
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("MainStream"));
    layout->addWidget(combo);
    auto* menu = new QMenu(window);
    menu->addAction(QStringLiteral("Float Windows"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: #f4f4f4; color: #202020; }"));
    window->resize(400, 300);
    return window;
}

QWidget* narrowLabel()
{
    auto* window = new QWidget;
    auto* label = new QLabel(QStringLiteral("Brightness"), window);
    label->setObjectName(QStringLiteral("brightnessLabel"));
    label->setGeometry(10, 10, 30, 30);
    window->resize(200, 100);
    return window;
}

QWidget* narrowButton()
{
    auto* window = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Apply to All Channels"), window);
    button->setObjectName(QStringLiteral("applyAll"));
    button->setGeometry(10, 10, 80, 30);
    window->resize(200, 100);
    return window;
}

QWidget* narrowCheckBox()
{
    auto* window = new QWidget;
    auto* box = new QCheckBox(QStringLiteral("Remember Password"), window);
    box->setObjectName(QStringLiteral("remember"));
    box->setGeometry(10, 10, 60, 30);
    window->resize(200, 100);
    return window;
}

QWidget* narrowCombo()
{
    auto* window = new QWidget;
    auto* combo = new QComboBox(window);
    combo->setObjectName(QStringLiteral("stream"));
    combo->addItem(QStringLiteral("MainStream"));
    combo->setGeometry(10, 10, 60, 30);
    window->resize(200, 100);
    return window;
}

QWidget* tableWithHiddenColumn()
{
    auto* window = new QWidget;
    auto* model = new QStandardItemModel(2, 3, window);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Preset"), QStringLiteral("Interval"), QStringLiteral("Stop Time")});
    auto* table = new QTableView(window);
    table->setModel(model);
    table->horizontalHeader()->setObjectName(QStringLiteral("tourHeader"));
    table->horizontalHeader()->setDefaultSectionSize(100);
    table->setGeometry(0, 0, 180, 120);
    window->resize(200, 150);
    return window;
}

QWidget* narrowHeaderSection()
{
    auto* window = new QWidget;
    auto* model = new QStandardItemModel(2, 1, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Stop Time")});
    auto* table = new QTableView(window);
    table->setModel(model);
    table->horizontalHeader()->setObjectName(QStringLiteral("tourHeader"));
    table->horizontalHeader()->setMinimumSectionSize(10);
    table->horizontalHeader()->resizeSection(0, 25);
    table->setGeometry(0, 0, 180, 120);
    window->resize(200, 150);
    return window;
}

QWidget* labelClippedByParent()
{
    auto* window = new QWidget;
    auto* box = new QWidget(window);
    box->setGeometry(0, 0, 60, 40);
    auto* label = new QLabel(QStringLiteral("Focus"), box);
    label->setObjectName(QStringLiteral("focusLabel"));
    label->setGeometry(40, 5, 80, 30);
    window->resize(200, 100);
    return window;
}

QWidget* overlappingLabels()
{
    auto* window = new QWidget;
    auto* title = new QLabel(QStringLiteral("Record All"), window);
    title->setObjectName(QStringLiteral("recordAll"));
    title->setGeometry(10, 10, 120, 30);
    auto* status = new QLabel(QStringLiteral("CPU: 12%"), window);
    status->setObjectName(QStringLiteral("cpu"));
    status->setGeometry(40, 15, 120, 30);
    window->resize(200, 100);
    return window;
}

QWidget* lightMenu()
{
    auto* window = new QWidget;
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("layoutMenu"));
    menu->addAction(QStringLiteral("Float Windows"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: rgb(244,244,244); color: #d0d6dc; }"));
    window->resize(200, 100);
    return window;
}

QWidget* lightMessageBox()
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("KOVA"),
                                QStringLiteral("Save Success!"));
    box->setObjectName(QStringLiteral("messageBox"));
    box->setStyleSheet(
        QStringLiteral("QMessageBox { background: #f4f4f4; } QLabel { color: #d0d6dc; }"));
    return box;
}

QWidget* darkMessageBox()
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("KOVA"),
                                QStringLiteral("Save Success!"));
    box->setStyleSheet(
        QStringLiteral("QMessageBox { background: #1f2429; } QLabel { color: #e8ecef; }"));
    return box;
}

// A widget that draws its own title and tells the check through addTextRooms().
class TitledTile : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QRect titleRoom() const { return rect().adjusted(3, 0, -3, 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(titleRoom(), Qt::AlignCenter, QStringLiteral("Device Manage"));
    }
};

QWidget* narrowPaintedTitle()
{
    auto* window = new QWidget;
    auto* tile = new TitledTile(window);
    tile->setObjectName(QStringLiteral("deviceManage"));
    tile->setGeometry(0, 0, 40, 40);
    window->resize(200, 100);
    return window;
}

} // namespace

Q_DECLARE_METATYPE(WindowBuilder)

class ReadabilityCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void textOnGradientCountsItsWorstRow();
    void windowLargerThanScreen();
};

void ReadabilityCheckTest::initTestCase()
{
    addTextRooms("TitledTile", [](const QWidget* widget) {
        const auto* tile = static_cast<const TitledTile*>(widget);
        return QVector<TextRoom>{
            {QStringLiteral("Device Manage"), tile->font(), tile->titleRoom()}};
    });
}

void ReadabilityCheckTest::reportsWhatCannotBeRead_data()
{
    QTest::addColumn<WindowBuilder>("build");
    // Empty: no problem expected. Otherwise every part must appear in one problem line.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("readable form and menu") << WindowBuilder(readableForm) << QStringList();
    QTest::newRow("label narrower than its text")
        << WindowBuilder(narrowLabel) << QStringList{"brightnessLabel", "\"Brightness\"", "cut"};
    QTest::newRow("button narrower than its text")
        << WindowBuilder(narrowButton) << QStringList{"applyAll", "Apply to All Channels", "cut"};
    QTest::newRow("check box narrower than its text")
        << WindowBuilder(narrowCheckBox) << QStringList{"remember", "Remember Password", "cut"};
    QTest::newRow("combo box item shown cut")
        << WindowBuilder(narrowCombo) << QStringList{"stream", "MainStream", "cut"};
    QTest::newRow("header section outside the table")
        << WindowBuilder(tableWithHiddenColumn)
        << QStringList{"tourHeader", "\"Stop Time\"", "not wholly shown"};
    QTest::newRow("header section narrower than its text")
        << WindowBuilder(narrowHeaderSection) << QStringList{"tourHeader", "Stop Time", "cut"};
    QTest::newRow("label clipped by its parent")
        << WindowBuilder(labelClippedByParent) << QStringList{"focusLabel", "Focus", "hidden"};
    QTest::newRow("two texts on one another")
        << WindowBuilder(overlappingLabels) << QStringList{"recordAll", "cpu", "overlap"};
    QTest::newRow("light text on a light menu")
        << WindowBuilder(lightMenu) << QStringList{"layoutMenu", "Float Windows", "contrast"};
    QTest::newRow("light text in a light message box")
        << WindowBuilder(lightMessageBox) << QStringList{"Save Success!", "contrast"};
    QTest::newRow("dark message box") << WindowBuilder(darkMessageBox) << QStringList();
    QTest::newRow("painted title cut")
        << WindowBuilder(narrowPaintedTitle) << QStringList{"deviceManage", "Device Manage", "cut"};
}

void ReadabilityCheckTest::reportsWhatCannotBeRead()
{
    QFETCH(WindowBuilder, build);
    QFETCH(QStringList, expected);
    std::unique_ptr<QWidget> window(build());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList problems = readabilityProblems(window.get());
    if (expected.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    bool found = false;
    for (const QString& problem : problems) {
        bool all = true;
        for (const QString& part : expected)
            all = all && problem.contains(part);
        found = found || all;
    }
    QVERIFY2(found, qPrintable(QStringLiteral("expected a problem with %1, got:\n%2")
                                   .arg(expected.join(QStringLiteral(", ")),
                                        problems.join(QLatin1Char('\n')))));
}

void ReadabilityCheckTest::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
    QTest::newRow("skin text on menu grey")
        << QColor(0xd0, 0xd6, 0xdc) << QColor(244, 244, 244) << 1.32;
    QTest::newRow("#767676 on white, just AA")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void ReadabilityCheckTest::contrastOfKnownPairs()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(text, background) - ratio) < 0.02,
             qPrintable(QString::number(contrastRatio(text, background))));
    // Drawn text measures the same as the pair it is drawn in.
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setPen(text);
    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Float Windows"));
    painter.end();
    QVERIFY2(qAbs(textContrast(image, image.rect()) - ratio) < 0.05,
             qPrintable(QString::number(textContrast(image, image.rect()))));
}

void ReadabilityCheckTest::textOnGradientCountsItsWorstRow()
{
    // White text on a gradient from black (21 : 1) to light grey (about 2.3 : 1).
    QImage image(200, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const int grey = y * 0xb0 / (image.height() - 1);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(grey, grey, grey));
    }
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(36);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Save Success!"));
    painter.end();
    const double contrast = textContrast(image, image.rect());
    QVERIFY2(contrast < kReadableContrast, qPrintable(QString::number(contrast)));
    QVERIFY2(contrast > 3.0, qPrintable(QString::number(contrast)));
}

void ReadabilityCheckTest::windowLargerThanScreen()
{
    QWidget window;
    window.resize(1100, 750);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readabilityProblems(&window, QSize(1920, 1080)).isEmpty());
    const QStringList problems = readabilityProblems(&window, QSize(1024, 700));
    QVERIFY(!problems.isEmpty());
    QVERIFY2(problems.first().contains(QStringLiteral("1024x700")), qPrintable(problems.first()));
}

QTEST_MAIN(ReadabilityCheckTest)
#include "tst_readabilitycheck.moc"
