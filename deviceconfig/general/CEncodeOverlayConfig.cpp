/*
 * Connects a form and draggable overlays to one device record. The constructor builds the widgets,
 * binds record fields to them by object name or by lambda, and connects the signals last. A fill
 * places titles and masks over the picture in page pixels and remembers those pixel positions; a
 * save compares against them and converts only what moved back to record units. The titles and
 * masks are created on first need, so code that reads them tests for null or goes through
 * ensureTitle. The captured picture's file belongs to the page from the moment it is displayed
 * until a save or a hide removes it.
 */
#include "CEncodeOverlayConfig.h"

#include "CFramelessWidget.h"
#include "COverplayOSDWidget.h"
#include "OverlayGeometry.h"
#include "OverlayText.h"
#include "deviceconfig/BindingRowSupport.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace Overlay = kova::layout::Overlay;
using binding::Scope;
using kova::wire::RecordView;

namespace {

// Marked here for translation only; tr() looks the text up when the message is shown.
const char* const kUnsupported = QT_TRANSLATE_NOOP("CEncodeOverlayConfig", "Unsupport character");

// Length in UTF-8 bytes, not characters: "Cam1" gives 4, while "é1" gives 3. Both the length limit
// of the name and the pixel width of a title are based on this number.
int nameBytes(const QString& text)
{
    return text.toUtf8().size();
}

// The title kinds double as indexes into m_titles and m_filledTitles. Other places here test `kind
// == 0` for the channel title, so ChannelTitle has to stay 0 and the time title 1.
int32_t titleEntry(int kind)
{
    return kind == COverplayOSDWidget::ChannelTitle ? Overlay::channelTitle : Overlay::timeTitle;
}

// The folder the library keeps captured pictures in, canonical; empty when unknown.
QString captureFolder()
{
    // The call fills this buffer, and a result of zero or less counts as failure. Resolving the
    // path afterwards removes links and relative parts, so it can be compared as text; a folder
    // that does not exist also gives an empty string.
    char folder[256] = {};
    if (Telvo_Client_SetCapturePath(folder, int(sizeof(folder)), 0) <= 0)
        return QString();
    return QFileInfo(QString::fromUtf8(folder)).canonicalFilePath();
}

} // namespace

// buildForm has to run before bindRecord, because the bindings name widgets by the object names
// given there and the lambdas use the member pointers it sets. Connecting last keeps the slots
// from running while the form is still being built.
CEncodeOverlayConfig::CEncodeOverlayConfig(QWidget* parent) : CConfigPageBase(parent)
{
    buildForm();
    setMouseTracking(true);
    setConfigType(ConfigType::EncodeOverlay, &m_record, Overlay::size);
    bindRecord();
    connect(m_addMask, &QToolButton::clicked, this, &CEncodeOverlayConfig::onAddReginMask);
    connect(m_masksOn, &QCheckBox::stateChanged, this,
            &CEncodeOverlayConfig::onReginMaskStateChanged);
    connect(m_channelShown, &QCheckBox::stateChanged, this,
            &CEncodeOverlayConfig::onChannelStateChanegd);
    connect(m_timeShown, &QCheckBox::stateChanged, this, &CEncodeOverlayConfig::onTimeStateChanged);
    connect(m_name, &QLineEdit::textChanged, this, &CEncodeOverlayConfig::onChannelNameChanged);
    connect(m_transparency, &QSlider::valueChanged, this,
            &CEncodeOverlayConfig::onSliderValueChanged);
}

void CEncodeOverlayConfig::buildForm()
{
    setWindowTitle(tr("CEncodeOverlayConfig"));
    resize(678, 442);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* left = new QVBoxLayout;
    m_picture = new QLabel(tr("Video"), this);
    m_picture->setObjectName(QStringLiteral("Video"));
    m_picture->setMinimumSize(400, 350);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setFrameShadow(QFrame::Raised);
    m_picture->setAlignment(Qt::AlignCenter);
    left->addWidget(m_picture);
    outer->addLayout(left, 0, 0);

    auto* right = new QGridLayout;
    right->setHorizontalSpacing(10);
    right->setVerticalSpacing(24);
    auto box = [this](const char* text, const char* name) {
        auto* b = new QCheckBox(tr(text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditChannelName"));
    // This limit counts UTF-16 units, so a name with accented letters can pass it and still need
    // too many bytes; onChannelNameChanged checks the bytes.
    m_name->setMaxLength(Overlay::nameRoom);
    m_name->setMinimumWidth(120);
    m_name->setMaximumWidth(150);
    m_name->setContextMenuPolicy(Qt::NoContextMenu);
    right->addWidget(new QLabel(tr("Channel Name"), this), 0, 0);
    right->addWidget(m_name, 0, 1, 1, 2);
    m_channelShown = box(QT_TR_NOOP("Channel Display"), "checkBoxEnableChannel");
    right->addWidget(m_channelShown, 1, 0, 1, 3);
    m_timeShown = box(QT_TR_NOOP("Time Display"), "checkBoxEnableTime");
    right->addWidget(m_timeShown, 2, 0, 1, 3);
    m_transparency = new QSlider(Qt::Horizontal, this);
    m_transparency->setObjectName(QStringLiteral("horizontalSliderTransparency"));
    m_transparency->setRange(128, 255);
    m_transparency->setMaximumWidth(120);
    // Initial text only; a fill or a slider move replaces it.
    m_transparencyValue = new QLabel(QStringLiteral("175"), this);
    right->addWidget(new QLabel(tr("Transparency"), this), 3, 0);
    right->addWidget(m_transparency, 3, 1);
    right->addWidget(m_transparencyValue, 3, 2);
    right->addWidget(box(QT_TR_NOOP("Record Status"), "checkBoxRecordStatus"), 4, 0, 1, 3);
    right->addWidget(box(QT_TR_NOOP("Alarm Status"), "checkBoxAlarmStatus"), 5, 0, 1, 3);
    right->addWidget(box(QT_TR_NOOP("Anti Shake"), "checkBoxAntiShake"), 6, 0, 1, 3);
    m_masksOn = box(QT_TR_NOOP("Regin Mask Overlay"), "checkBoxReginMaskOverLay");
    m_addMask = new QToolButton(this);
    m_addMask->setObjectName(QStringLiteral("toolButtonAddReginMask"));
    m_addMask->setText(QStringLiteral("+"));
    m_addMask->setMaximumSize(20, 20);
    // Stays disabled until a fill finds an enabled mask or the user ticks the mask box.
    m_addMask->setEnabled(false);
    right->addWidget(m_masksOn, 7, 0, 1, 2);
    right->addWidget(m_addMask, 7, 2);
    right->setRowStretch(8, 1);
    outer->addLayout(right, 0, 1);
    outer->setColumnStretch(0, 1);
}

// The strings must match the object names set in buildForm exactly. Simple flags and the name are
// bound directly; transparency, titles and masks need custom rows because their widget state
// differs from the stored value.
void CEncodeOverlayConfig::bindRecord()
{
    RecordBinding& f = binding();
    f.flag("checkBoxEnableChannel", Overlay::channelTitle + Overlay::shown);
    f.flag("checkBoxEnableTime", Overlay::timeTitle + Overlay::shown);
    f.text("lineEditChannelName", Overlay::channelName);
    f.flag("checkBoxRecordStatus", Overlay::recordStatus);
    f.flag("checkBoxAlarmStatus", Overlay::alarmStatus);
    f.flag("checkBoxAntiShake", Overlay::antiShake);

    // Transparency 128..255; a stored value outside goes back unless moved.
    f.custom({[this](const Scope& s) {
                  // A stored 100 puts the slider at 128 while the label reads 100. The label is
                  // written after the slider, since a slider move sets the label through
                  // onSliderValueChanged and would leave the clamped number there.
                  const int64_t v = s.record.integer(Overlay::transparency);
                  m_transparency->setValue(int(qBound<int64_t>(128, v, 255)));
                  m_transparencyValue->setText(QString::number(v));
              },
              [this] { return QVariant(m_transparency->value()); },
              {},
              [this](RecordView& r, const Scope&) {
                  r.setInteger(Overlay::transparency, m_transparency->value());
              },
              {Overlay::transparency}})
        .editedWith({m_transparency});

    bindTitles(f);
    bindMasks(f);
}

// Binds the two title positions and the channel title's bitmap. The title widgets do not exist yet
// when this runs, so the lambdas look them up in m_titles each time instead of capturing pointers.
void CEncodeOverlayConfig::bindTitles(RecordBinding& f)
{
    // Titles: placed over the picture at every fill; a title the user did not
    // drag goes back as received, a shown one that moved as its new position
    // (also when it was moved while hidden and is shown again).
    for (int kind : {0, 1}) {
        f.custom({[this, kind](const Scope& s) { placeTitleItem(kind, s.record); },
                  [this, kind] {
                      QCheckBox* shown = kind == 0 ? m_channelShown : m_timeShown;
                      COverplayOSDWidget* item = m_titles[size_t(kind)];
                      // Position and checkbox together form the compared state, so showing or
                      // hiding a title counts as a change as well as dragging it. Without a title
                      // widget the state is an invalid QVariant.
                      return item
                                 ? QVariant(QVariantList{item->rememberedPos(), shown->isChecked()})
                                 : QVariant();
                  },
                  {},
                  [this, kind](RecordView& r, const Scope&) {
                      QCheckBox* shown = kind == 0 ? m_channelShown : m_timeShown;
                      COverplayOSDWidget* item = m_titles[size_t(kind)];
                      // Leaving unmoved titles alone avoids a round trip from record units to
                      // pixels and back, where rounding could shift the stored position.
                      if (!item || !shown->isChecked() ||
                          item->rememberedPos() == m_filledTitles[size_t(kind)])
                          return;
                      const QPoint stored =
                          overlaygeometry::titleSave(pictureRect(), item->rememberedPos());
                      r.setInteger(titleEntry(kind) + Overlay::left, stored.x());
                      r.setInteger(titleEntry(kind) + Overlay::top, stored.y());
                      // The written position becomes the new baseline. A second save without a
                      // drag then writes nothing, and a drag back to the old place is seen as a
                      // move.
                      m_filledTitles[size_t(kind)] = item->rememberedPos();
                  },
                  {titleEntry(kind) + Overlay::left, titleEntry(kind) + Overlay::top}})
            .editedWithFilled([this, kind] { return QList<QWidget*>{m_titles[size_t(kind)]}; });
    }

    // The channel title's bitmap is drawn anew at every save while the title
    // is shown, so this row always counts as changed.
    f.custom({{},
              [this] { return QVariant(++m_bitmapDraws); },
              {},
              [this](RecordView& r, const Scope&) {
                  COverplayOSDWidget* item = m_titles[0];
                  // With the title hidden, the bitmap already in the record is left as it was.
                  if (!item || !m_channelShown->isChecked())
                      return;
                  // The image has the widget's own size, so a four-byte name gives one 32 pixels
                  // wide. It is filled with white first because a new QImage holds undefined
                  // pixels and the widget may not paint every one.
                  QImage image(item->size(), QImage::Format_ARGB32);
                  image.fill(Qt::white);
                  item->render(&image);
                  const overlaytext::TitleBitmap bitmap = overlaytext::titleBitmap(image);
                  // A bitmap larger than the record's room is dropped before anything is written,
                  // so width, height and bits keep describing the same older bitmap.
                  if (bitmap.bits.size() > Overlay::bitmapRoom)
                      return;
                  r.setInteger(Overlay::bitmapWidth, bitmap.width);
                  r.setInteger(Overlay::bitmapHeight, bitmap.height);
                  r.setBytes(kova::wire::bytes(Overlay::bitmapBits, int32_t(bitmap.bits.size())),
                             bitmap.bits.constData(), size_t(bitmap.bits.size()));
              },
              {Overlay::bitmapWidth, Overlay::bitmapHeight},
              // The bits of the bitmap the record holds: its width x height / 8.
              [](const Scope& s, std::vector<kova::wire::Field>& out) {
                  // One bit per pixel: a 64 x 32 bitmap takes 2048 / 8 = 256 bytes. The product is
                  // computed in 64 bits and clamped to the room, so odd sizes in a received record
                  // cannot make the field reach past the bitmap area.
                  const int64_t bits = s.record.integer(Overlay::bitmapWidth) *
                                       s.record.integer(Overlay::bitmapHeight) / 8;
                  out.push_back(kova::wire::bytes(
                      Overlay::bitmapBits, int32_t(qBound<int64_t>(0, bits, Overlay::bitmapRoom))));
              }});
}

// Binds one row per mask plus the row of the master checkbox. Only the first mask row has a fill
// function, and that one places all the masks at once; the others just compare and save.
void CEncodeOverlayConfig::bindMasks(RecordBinding& f)
{
    // Masks: a shown mask saves enable 1 and, when moved or resized (or newly
    // shown), its rectangle; a hidden one enable 0 and its old rectangle.
    for (int i = 0; i < Overlay::maskCount; ++i) {
        const int32_t at = Overlay::entry(i);
        f.custom({i == 0 ? std::function<void(const Scope&)>(
                               [this](const Scope& s) { placeMasks(s.record); })
                         : std::function<void(const Scope&)>(),
                  [this, i] {
                      CRegionalCoverageWidget* m = m_masks[size_t(i)];
                      // isHidden reports the mask's own state. isVisible would also be false
                      // whenever the page itself is not on screen, and a save at that time would
                      // turn the masks off.
                      return m ? QVariant(QVariantList{!m->isHidden(), m->geometry()}) : QVariant();
                  },
                  {},
                  [this, i, at](RecordView& r, const Scope&) {
                      CRegionalCoverageWidget* m = m_masks[size_t(i)];
                      if (!m)
                          return;
                      // The enable flag is written even when the rectangle is skipped. A mask
                      // hidden, saved and shown again unmoved therefore needs only this flag,
                      // because its old rectangle is still in the record.
                      r.setInteger(at + Overlay::shown, m->isHidden() ? 0 : 1);
                      if (m->isHidden() ||
                          (m_filledMaskOn[size_t(i)] && m->geometry() == m_filledMasks[size_t(i)]))
                          return;
                      // The result is used in the order left, top, right, bottom.
                      const auto stored = overlaygeometry::maskSave(pictureRect(), m->geometry());
                      r.setInteger(at + Overlay::left, stored[0]);
                      r.setInteger(at + Overlay::top, stored[1]);
                      r.setInteger(at + Overlay::right, stored[2]);
                      r.setInteger(at + Overlay::bottom, stored[3]);
                      // What the record holds now: moved back, the mask is written again.
                      m_filledMaskOn[size_t(i)] = true;
                      m_filledMasks[size_t(i)] = m->geometry();
                  },
                  {at + Overlay::left, at + Overlay::top, at + Overlay::right, at + Overlay::bottom,
                   at + Overlay::shown}})
            .editedWithFilled([this, i] { return QList<QWidget*>{m_masks[size_t(i)]}; });
    }

    // "Regin Mask Overlay": on when any mask is; off clears all four enables.
    f.custom({[this](const Scope& s) {
                  // The record has no separate flag for the box, so it is derived from the masks'
                  // enables. Ticking the box without adding a mask stores nothing, and a record
                  // with no enabled mask unticks it.
                  bool any = false;
                  for (int i = 0; i < Overlay::maskCount; ++i)
                      any = any || s.record.integer(Overlay::entry(i) + Overlay::shown) != 0;
                  m_masksOn->setChecked(any);
                  // Set directly because stateChanged is not emitted when the box already has the
                  // wanted state, and the slot would then not update the button.
                  m_addMask->setEnabled(any);
              },
              [this] { return QVariant(m_masksOn->isChecked()); },
              {},
              [this](RecordView& r, const Scope&) {
                  // With the box on, the mask rows decide the enables. With it off,
                  // onReginMaskStateChanged has hidden the masks too, so both kinds of row write
                  // 0.
                  if (m_masksOn->isChecked())
                      return;
                  for (int i = 0; i < Overlay::maskCount; ++i)
                      r.setInteger(Overlay::entry(i) + Overlay::shown, 0);
              },
              {Overlay::entry(0) + Overlay::shown, Overlay::entry(1) + Overlay::shown,
               Overlay::entry(2) + Overlay::shown, Overlay::entry(3) + Overlay::shown}})
        .editedWith({m_masksOn});
}

// Load and save must both convert against this same rectangle. It follows the layout, so callers
// read it afresh instead of storing it.
QRect CEncodeOverlayConfig::pictureRect() const
{
    return m_picture->geometry();
}

// Creates the title on first use. The checkbox slots and acceptName can need a title before
// placeTitleItem has run, so they all come through here.
COverplayOSDWidget* CEncodeOverlayConfig::ensureTitle(int kind)
{
    if (!m_titles[size_t(kind)]) {
        m_titles[size_t(kind)] = new COverplayOSDWidget(this, kind);
        m_titles[size_t(kind)]->setObjectName(kind == COverplayOSDWidget::ChannelTitle
                                                  ? QStringLiteral("channelTitle")
                                                  : QStringLiteral("timeTitle"));
    }
    return m_titles[size_t(kind)];
}

// Rebuilds a title from the record: text, size, position, then the baseline for the saver. The
// order matters, since the position depends on the size and the baseline on the final position.
void CEncodeOverlayConfig::placeTitleItem(int kind, const RecordView& record)
{
    COverplayOSDWidget* item = ensureTitle(kind);
    QString text;
    if (kind == COverplayOSDWidget::ChannelTitle) {
        text = binding::fromDeviceText(record.text(Overlay::titleText));
    } else {
        auto at = [&record](kova::wire::Field f) { return int(record.integer(f)); };
        // The time title is built from the date and time fields in the record, not from the PC
        // clock, in the order, separator and hour format stored beside them.
        text = overlaytext::timeTitle({at(Overlay::year), at(Overlay::month), at(Overlay::day),
                                       at(Overlay::hour), at(Overlay::minute), at(Overlay::second),
                                       at(Overlay::dateOrder), at(Overlay::dateSeparator),
                                       at(Overlay::timeFormat)});
    }
    // Eight pixels per UTF-8 byte, so "Cam1" becomes 32 wide. This comes before the move because
    // titleLoad takes the item's size.
    item->resize(8 * nameBytes(text), overlaygeometry::kTitleHeight);
    const int32_t entry = titleEntry(kind);
    const QRect p = pictureRect();
    item->move(overlaygeometry::titleLoad(p, item->size(),
                                          int(record.integer(entry + Overlay::left)),
                                          int(record.integer(entry + Overlay::top))));
    item->setItem(p.x(), p.y(), p.width(), p.height(), text);
    // Read back from the widget after placing it, so the later comparison is between two pixel
    // positions and an untouched title matches exactly.
    m_filledTitles[size_t(kind)] = item->rememberedPos();
    // Follows the checkbox as it is now; if the box changes later, its slot updates the title.
    item->setVisible((kind == 0 ? m_channelShown : m_timeShown)->isChecked());
    item->raise();
}

// Creates missing masks and reuses existing ones, so a refill replaces what the user moved, added
// or removed since the last one.
void CEncodeOverlayConfig::placeMasks(const RecordView& record)
{
    const QRect p = pictureRect();
    for (int i = 0; i < Overlay::maskCount; ++i) {
        // A reference to the array slot, so the new widget is stored in m_masks by the assignment
        // below.
        CRegionalCoverageWidget*& m = m_masks[size_t(i)];
        if (!m) {
            m = new CRegionalCoverageWidget(p, this);
            m->setObjectName(QStringLiteral("regionMask%1").arg(i + 1));
        }
        // Repeated at each fill because the layout may have moved or resized the picture since the
        // mask was created.
        m->setBounds(p);
        const int32_t at = Overlay::entry(i);
        m_filledMaskOn[size_t(i)] = record.integer(at + Overlay::shown) != 0;
        if (m_filledMaskOn[size_t(i)]) {
            m->setRegion(overlaygeometry::maskLoad(p, {int(record.integer(at + Overlay::left)),
                                                       int(record.integer(at + Overlay::top)),
                                                       int(record.integer(at + Overlay::right)),
                                                       int(record.integer(at + Overlay::bottom))}));
            m->show();
            m->raise();
        } else {
            // A disabled mask ignores its stored rectangle and keeps the geometry it had. When it
            // is shown later, m_filledMaskOn is false, so the save writes that geometry out.
            m->hide();
        }
        // Taken from the widget, not from the record, so rounding or limits applied while placing
        // do not look like a user's change.
        m_filledMasks[size_t(i)] = m->geometry();
    }
}

// Updates for another type, device or channel are dropped. The base class fills the form first,
// since acceptName needs the new text in the name field; the channel title then shows that name in
// place of the record's title text.
void CEncodeOverlayConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (!isForThisPage(type, device, channel))
        return;
    CConfigPageBase::onUpdateConfig(type, device, channel);
    // The name rules are for typing: a received name is accepted as it is
    // (and goes back as received) until the user edits it.
    acceptName(m_name->text());
}

void CEncodeOverlayConfig::onSaveConfig()
{
    CConfigPageBase::onSaveConfig();
    deleteCapturedPicture();
}

// Runs after a save and at every hide. Clearing the path makes the second call do nothing, and it
// is cleared even when the file was not removed.
void CEncodeOverlayConfig::deleteCapturedPicture()
{
    // Only the picture this page asked for, and only inside the capture folder.
    if (m_picturePath.isEmpty())
        return;
    const QFileInfo file(m_picturePath);
    const QString folder = captureFolder();
    // canonicalPath is the file's directory with links resolved and must equal the folder exactly,
    // so a picture in a subfolder is kept. An unknown folder is ruled out first.
    if (!folder.isEmpty() && file.exists() && file.canonicalPath() == folder)
        QFile::remove(file.canonicalFilePath());
    m_picturePath.clear();
}

void CEncodeOverlayConfig::hideEvent(QHideEvent* event)
{
    CConfigPageBase::hideEvent(event);
    // The picture is shown from memory: its file goes with the page however the page
    // is left (Cancel, the dialog closed, another tab); coming back asks for a new one.
    deleteCapturedPicture();
}

void CEncodeOverlayConfig::onUpdateCapturePic(QString path)
{
    if (!isVisible())
        return; // the page is not shown: another page asked for this picture
    const QPixmap picture(path);
    // The picture is stretched without keeping its shape, so that it fills the area the overlay
    // positions are measured against. An unreadable file clears the old picture, and its path is
    // still remembered for deletion.
    m_picture->setPixmap(picture.isNull()
                             ? QPixmap()
                             : picture.scaled(m_picture->contentsRect().size(),
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_picturePath = path;
}

void CEncodeOverlayConfig::onSliderValueChanged(int value)
{
    m_transparencyValue->setText(QString::number(value));
}

// Shows the first hidden mask with the geometry it last had. When none is hidden, or no fill has
// created them yet, nothing happens.
void CEncodeOverlayConfig::onAddReginMask()
{
    for (CRegionalCoverageWidget* m : m_masks)
        if (m && m->isHidden()) {
            m->show();
            m->raise();
            return;
        }
}

// Unticking hides every mask but keeps its geometry. Ticking again shows none by itself; the add
// button brings them back one at a time.
void CEncodeOverlayConfig::onReginMaskStateChanged(int state)
{
    m_addMask->setEnabled(state != 0);
    if (state == 0)
        for (CRegionalCoverageWidget* m : m_masks)
            if (m)
                m->hide();
}

void CEncodeOverlayConfig::onChannelStateChanegd(int state)
{
    ensureTitle(0)->setVisible(state != 0);
}

void CEncodeOverlayConfig::onTimeStateChanged(int state)
{
    ensureTitle(1)->setVisible(state != 0);
}

// Checks each edit and restores the last accepted name when it breaks a rule. setText emits
// textChanged again, so this slot runs nested; for an accepted name that meets the rules, the
// nested call ends at the equality test.
void CEncodeOverlayConfig::onChannelNameChanged(const QString& text)
{
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('"'))) {
        FancyMessageBox::showText(tr(kUnsupported));
        m_name->setText(m_acceptedName);
        return;
    }
    // Counted in bytes because the record's room is in bytes: "é" is one character to the line
    // edit but two here.
    if (nameBytes(text) > Overlay::nameRoom) {
        m_name->setText(m_acceptedName);
        return;
    }
    if (text == m_acceptedName)
        return;
    acceptName(text);
}

// The title is widened or narrowed with each accepted name, which also sets the size of the image
// rendered at the next save.
void CEncodeOverlayConfig::acceptName(const QString& text)
{
    m_acceptedName = text;
    COverplayOSDWidget* item = ensureTitle(0);
    item->resize(8 * nameBytes(text), overlaygeometry::kTitleHeight);
    const QRect p = pictureRect();
    item->setItem(p.x(), p.y(), p.width(), p.height(), text);
}

// Left empty on purpose of event flow: QWidget's own handler would ignore the event and pass it to
// the parent, while here it stays accepted and stops.
void CEncodeOverlayConfig::mouseMoveEvent(QMouseEvent*) {}

#include "moc_CEncodeOverlayConfig.cpp"
