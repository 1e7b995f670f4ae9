// Widgets.h — one Qt widget per control kind: creation, and bringing a widget in step with its
// control (only the aspects that changed). Internal to the presenter.
#pragma once

#include <functional>

#include <QImage>
#include <QListWidget>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "ui/Window.h"

namespace ui::qt {

QString qstr(std::string_view cp1252);          // Windows-1252 -> QString
// A file or folder name as the file system gives it -> QString: its UTF-8 when it is UTF-8 (the
// file systems the program runs on), else its bytes as Windows-1252 (base::name_text).
QString qname(std::string_view name);
std::string cp1252(const QString& s);           // QString -> Windows-1252
QString without_mnemonic(std::string_view cp1252);  // "&Esci" -> "Esci", "&&" -> "&"
QRect pixels(const Rect& twips);
QImage to_qimage(const Raster& r);

// The picture box: a view of the model's composite image, painted on a canvas of the image's
// size that also holds the controls placed on the box. An image larger than the box (a box that
// shows its whole picture) is reached with the view's scroll bars; one of the box's size needs none.
class PictureWidget final : public QScrollArea {
public:
    explicit PictureWidget(QWidget* parent);
    void set_image(QImage im);
    const QImage& image() const;
    // Where the image is painted and the box's own controls are placed; its clicks are the box's.
    QWidget* canvas() const;

private:
    class Canvas;
    Canvas* m_canvas;
};

// The widget that holds the controls placed on a container's widget.
QWidget* content_widget(QWidget* container);

// A line between two points of its container; mouse events pass through it.
class LineWidget final : public QWidget {
public:
    LineWidget(QWidget* parent, const Line& line) : QWidget(parent), m_line(line) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Line& m_line;
};

// A shape: rectangle, square, oval or circle with its fill and border.
class ShapeWidget final : public QWidget {
public:
    ShapeWidget(QWidget* parent, const Shape& shape) : QWidget(parent), m_shape(shape) {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Shape& m_shape;
};

// A list box's widget. Its first item may be pinned as the list's heading: that row is hidden
// and its text shown in a strip fixed above the rows, scrolled sideways with them, so that it
// stays in view whatever row is selected or scrolled to; the rows keep their indexes.
class ListWidget final : public QListWidget {
public:
    explicit ListWidget(QWidget* parent);
    void set_heading_pinned(bool pinned);
    bool heading_pinned() const { return m_pinned; }
    // The strip that shows the heading (hidden when no heading is pinned or the list is empty).
    QWidget* heading() const { return m_heading; }
    // The items or the font changed (or the pin): the heading row hidden again, the strip's
    // height and text renewed.
    void items_changed();
    // A left click on the row that is already current: Qt changes no current row then, and so
    // tells nothing; the row is given here, so that the click reaches the list's Click as every
    // other click on a row does.
    std::function<void(int row)> on_current_row_clicked;

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    // The focus alone selects no row (Qt would make the first row current, which the presenter
    // takes for the manager's choice of that row).
    void focusInEvent(QFocusEvent* event) override;

private:
    QWidget* m_heading;
    bool m_pinned = false;
};

// The rows of a folder list's widget that show its path (before the sub-folders).
int folder_path_rows(const QListWidget* l);

// Creates the widget of a control (nullptr for kinds without one: timers, menu items).
QWidget* create_widget(Control& c, QWidget* parent);
// Brings the widget in step with the control for the aspects in mask.
void sync_widget(Control& c, QWidget* w, unsigned mask);

// The key code and Shift mask of the original for a Qt key event.
int key_code_of(int qt_key);
int shift_of(Qt::KeyboardModifiers m);

}  // namespace ui::qt
