#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QStyleOption;
class QStylePainter;
class QWidget;

// Pictures of the small controls of the caption bars, as the style drew them.
// Thirty-six live windows repeat the same few controls in the same few states,
// and drawing them through the style and its style sheets on every paint of
// the grid costs most of a relayout; a picture drawn once is blitted after.
//
// A picture is keyed by everything its drawing depends on: the control's
// style, the style sheets in effect (the application's, the control's and its
// ancestors', with the class and object names their selectors can name), the
// option record the control paints with (state, size, palette, font,
// direction) and the control's own values of text, icon and the like. The
// values are mixed into 64 bits: building text keys cost more than a tenth
// of a relayout.
namespace kova {

class ControlPictureKey
{
public:
    // Starts with what the widget's place and the option record give.
    ControlPictureKey(const QWidget* control, const QStyleOption& option);

    void add(quint64 value);
    void add(const QString& text);
    quint64 value() const { return m_value; }

private:
    quint64 m_value = 0xcbf29ce484222325ull;
};

// Paints `control` (from its paint event) with the picture of `key`, drawing
// it first with `draw` on a painter set up as for the control itself.
void paintControlPicture(QWidget* control, ControlPictureKey key,
                         const std::function<void(QStylePainter&)>& draw);

// Drops every picture (a style went away, or for tests).
void clearControlPictures();
int controlPictureCount();

} // namespace kova
