// Widgets.cpp — the widget of each control kind and its synchronisation with the model.
#include "ui/qt/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>

#include "base/Text.h"

namespace ui::qt {

// Program text goes to UTF-8 first because QString::fromStdString reads its bytes as UTF-8;
// handing it Windows-1252 bytes directly would garble accented letters.
QString qstr(std::string_view s) { return QString::fromStdString(base::to_utf8(s)); }
// Decides by the bytes themselves: a name that is valid UTF-8 is taken as it stands, anything else
// is read as program text through qstr. An e acute stored as C3 A9 passes the test, while the
// single byte E9 fails it and takes the second way; plain ASCII gives the same result on both.
QString qname(std::string_view s) {
    return base::is_utf8(s) ? QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())) : qstr(s);
}
// The way back from qstr. toStdString yields UTF-8, which from_utf8 then turns into the bytes the
// model keeps.
std::string cp1252(const QString& s) { return base::from_utf8(s.toStdString()); }

// Drops the ampersands that mark an access key and keeps a doubled one as a single character:
// "Save && &Exit" becomes "Save & Exit". A lone ampersand at the very end is dropped too. Labels
// need this because a QLabel without a buddy draws the marks literally.
QString without_mnemonic(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // The extra step of i skips the second ampersand of a pair; otherwise it would be
            // looked at again as the start of a new mark. "&&&A" thus gives "&A".
            if (i + 1 < s.size() && s[i + 1] == '&') { out += '&'; ++i; }
            continue;
        }
        out += s[i];
    }
    return qstr(out);
}

// Converts a rectangle in twips to pixels. The width is the distance between the two rounded
// edges, not the rounded width. At 15 twips to the pixel, a control at 100 that is 100 wide runs
// from 7 to 13 and its neighbour at 200 starts at 13; rounding the width by itself would give 7
// and an overlap of one pixel.
QRect pixels(const Rect& r) {
    // Edges are rounded to the nearest pixel, so that controls that touch in twips touch on
    // the screen.
    auto px = [](int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); };
    int left = px(r.left), top = px(r.top);
    // An extent that comes out as zero is raised to one pixel, since Qt sends no paint event to an
    // empty widget; a horizontal line may well have a box without height.
    return QRect(left, top, std::max(px(r.left + r.width) - left, 1), std::max(px(r.top + r.height) - top, 1));
}

// Copies the raster pixel by pixel into an image of its own, so the result does not depend on the
// raster staying alive. A raster of size zero gives a null QImage, as neither loop runs.
QImage to_qimage(const Raster& r) {
    QImage im(r.width(), r.height(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            // The cast comes before the multiplication so that the index is computed in size_t and
            // a large raster cannot overflow int.
            Color c = r.pixels()[static_cast<std::size_t>(y) * r.width() + x];
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return im;
}

namespace {

QColor qcolor(Color c) { return QColor(c.r, c.g, c.b); }

// Builds the Qt font from the model's, with a fallback for machines that lack the named face.
// Whether the face is fixed-pitch is judged from parts of its lower-cased name, so "Courier New"
// matches through "courier".
QFont qfont(const Font& f) {
    QFont q(QString::fromStdString(f.name));
    std::string low = base::lower(f.name);
    if (low.find("courier") != std::string::npos || low.find("mono") != std::string::npos ||
        low.find("terminal") != std::string::npos) {
        q.setStyleHint(QFont::Monospace);
        q.setFixedPitch(true);
    } else {
        // The forms were drawn for a narrow sans-serif face; the machine's default sans-serif is often
        // wider and would push captions out of their boxes. Faces metric-compatible with Arial come
        // first after the form's own.
        q.setStyleHint(QFont::SansSerif);
        // setFamilies replaces the family given to the constructor, so the form's own name has to
        // be repeated at the head of the list. Qt tries the names in order.
        q.setFamilies({QString::fromStdString(f.name), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                       QStringLiteral("Nimbus Sans")});
    }
    // Qt rejects a point size of zero or less, so a font without a usable size gets 8.25 points.
    q.setPointSizeF(f.size > 0 ? f.size : 8.25);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

// Centres vertically in each case, which suits single-line fields and grid cells. Labels sit at
// the top of their box and therefore build their alignment themselves in sync_widget.
Qt::Alignment qalign(Alignment a) {
    switch (a) {
        case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Multi-line text of the model (CR LF) as Qt shows it (LF).
QString lines(std::string_view s) {
    // The pairs must be replaced before the single CRs. The other way round, "a\r\nb" would first
    // become "a\n\nb" and show an empty line in between.
    std::string t = base::replace_all(base::replace_all(s, "\r\n", "\n"), "\r", "\n");
    return qstr(t);
}

// A text colour for the enabled states only, so that a disabled control keeps the greyed text
// that tells the user it does not respond.
void set_enabled_colour(QPalette& p, QPalette::ColorRole role, const QColor& c) {
    // Qt uses the Active group while the window has the focus and Inactive while it has not;
    // setting just one would make the text change colour when the user switches windows.
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
}

// Colours through the palette: back colour on the roles a kind paints its face with.
void apply_colours(Control& c, QWidget* w) {
    // Starts from the palette the widget already has, so roles and groups that no case below sets
    // keep their present colours.
    QPalette p = w->palette();
    Color back = c.back_color();
    Color fore = c.fore_color();
    bool own_back = c.explicit_back_color().has_value();
    switch (c.kind()) {
        case ControlKind::Button: {
            auto& b = static_cast<Button&>(c);
            set_enabled_colour(p, QPalette::ButtonText, qcolor(fore));
            // A button takes its back colour only when it is graphical and has a colour of its
            // own; otherwise the face is left to the style, and so is the greyed caption that goes
            // with it.
            if (b.is_graphical() && own_back) {
                p.setColor(QPalette::Button, qcolor(back));
                // Greyed, and still readable on the button's own colour (the style's grey vanished on
                // a bright green), yet plainly not the caption of a button that responds: the
                // lightest shade of the face that stands out from it at a contrast of 3.2 (a shade
                // much darker, on the grey face of most buttons, read as an enabled black caption).
                const QColor face = qcolor(back);
                // The relative luminance of WCAG: each channel is first freed of its sRGB gamma,
                // then the three are weighted by how bright the eye sees them. The result runs
                // from 0 for black to 1 for white.
                auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
                auto luminance = [&](const QColor& q) {
                    return 0.2126 * linear(q.redF()) + 0.7152 * linear(q.greenF()) + 0.0722 * linear(q.blueF());
                };
                const double face_luminance = luminance(face);
                // Dark faces get a light grey caption, because darkening them further cannot give
                // enough contrast: at a luminance of 0.10 even black reaches just 0.15 / 0.05 = 3.
                QColor caption(200, 200, 200);
                if (face_luminance > 0.18) {
                    // Tries darker shades in small steps and stops at the first that is far enough
                    // from the face, hence the lightest. On a white face factor 175 gives a
                    // contrast of about 3.1 and goes on; factor 180, a grey near 142, gives about
                    // 3.3 and is taken.
                    for (int factor = 110; factor <= 400; factor += 5) {
                        caption = face.darker(factor);
                        if ((face_luminance + 0.05) / (luminance(caption) + 0.05) >= 3.2) break;
                    }
                }
                // Written to the Disabled group alone, so the enabled caption set above keeps the
                // model's fore colour.
                p.setColor(QPalette::Disabled, QPalette::ButtonText, caption);
            }
            break;
        }
        case ControlKind::TextBox: case ControlKind::ListBox: case ControlKind::FileList:
        case ControlKind::FolderList: case ControlKind::ComboBox: case ControlKind::Grid:
        case ControlKind::DriveList:
            // Base is the role behind the text of entry fields and item views; Window, which the
            // default case uses, would not colour their inside.
            p.setColor(QPalette::Base, qcolor(back));
            set_enabled_colour(p, QPalette::Text, qcolor(fore));
            // The Fusion style draws a combo box that cannot be edited like a button, so its face
            // takes the Button role and needs the colour there as well.
            if (c.kind() == ControlKind::ComboBox || c.kind() == ControlKind::DriveList)
                p.setColor(QPalette::Button, qcolor(back));
            break;
        default:
            // The other kinds draw their caption on the Window role. That colour shows behind them
            // only if the background is filled, which the second switch decides.
            p.setColor(QPalette::Window, qcolor(back));
            set_enabled_colour(p, QPalette::WindowText, qcolor(fore));
            p.setColor(QPalette::Button, qcolor(back));
            break;
    }
    w->setPalette(p);
    // Decides whether Qt paints the Window colour under the widget before the widget paints
    // itself. Unfilled, the container shows through, which is what a label, check box or option
    // button without a colour of its own needs.
    bool fill = false;
    switch (c.kind()) {
        case ControlKind::Label: fill = !static_cast<Label&>(c).is_transparent() && own_back; break;
        // A frame is opaque in its colour, its own or its container's: a frame that the form puts
        // over other controls (the category chooser over the ranking list) hides them.
        case ControlKind::Frame: fill = true; break;
        case ControlKind::CheckBox: case ControlKind::OptionButton: fill = own_back; break;
        case ControlKind::PictureBox: fill = true; break;
        default: break;
    }
    // Set on each pass, to false as well, so that a control that no longer has its own colour or
    // has become transparent stops covering what lies behind it.
    w->setAutoFillBackground(fill);
}

// Rows as wide as the widest row of their list. With uniform row sizes Qt takes the first row's
// size for every row, which cut the longer rows with "…" where the list should scroll sideways.
constexpr const char* kRowWidth = "orvik_row_width";

// Works together with note_row_width: that function leaves a number on the list as a dynamic
// property, and this delegate reads it back whenever Qt asks for a row's size. The first row,
// whose size Qt applies to all, then already reports the widest width.
class RowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // A list on which the property was never set yields an invalid variant, which reads as 0,
        // and the row keeps its natural width.
        if (option.widget) s.setWidth(std::max(s.width(), option.widget->property(kRowWidth).toInt()));
        return s;
    }
};

// Notes the width of the widest row: its text, its icon and indentation, and the item's margins.
void note_row_width(QListWidget* l, int icon) {
    // Measures with the font the list has now, so the font must be set before the items are
    // filled.
    const QFontMetrics fm(l->font());
    int widest = 0;
    for (int i = 0; i < l->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(l->item(i)->text()));
    // margin already covers both sides of the text, and it is added twice below. With a style
    // margin of 2 it is 2 * (2 + 1) = 6, so a row gets 12 pixels beyond its text and icon.
    const int margin = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
    l->setProperty(kRowWidth, widest + icon + 2 * margin);
}

// The most of a row a list shows. No row of the program's lists comes near it (a ranking row
// with its position is 139 characters, a line of a log some tens); a longer one, of a file damaged
// from outside, is shown cut: Qt lays out a row's whole text to measure and paint it, which took
// minutes and gigabytes for a row of some megabytes.
constexpr std::size_t kLongestShownRow = 1000;

// shown: the text of an item (qstr; qname for the names of a file list).
void fill_list(QListWidget* l, const std::vector<std::string>& items, QString (*shown)(std::string_view) = qstr) {
    // clear() also drops the current row and the selection, which is why sync_widget sets the row
    // again after each fill.
    l->clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    // The cut is counted in bytes and made before the conversion, so the conversion of an overlong
    // row is bounded too. For shorter items substr simply returns the whole text.
    for (const auto& s : items) texts << shown(std::string_view(s).substr(0, kLongestShownRow));
    l->addItems(texts);
    // Has to come after addItems, as it measures the items now in the list. These rows carry no
    // icon, hence 0.
    note_row_width(l, 0);
}

// A folder list as the manager knows it: the path's folders from the root down, each indented
// under its parent with an open folder, then the sub-folders one step further in, closed. Each
// row keeps its folder's full path (Qt::UserRole) and whether it is a path row (UserRole + 1).
constexpr int kFolderIndentSpaces = 2;

void fill_folder_list(QListWidget* l, const FolderList& m) {
    l->clear();
    QStyle* style = l->style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    const std::vector<std::filesystem::path> folders = m.path_folders();
    // depth grows by one for each folder of the path and then stays, so all sub-folders share one
    // indentation. If the path's folders are /, /srv and /srv/data, they get 0, 2 and 4 spaces,
    // and the sub-folders of /srv/data get 6.
    int depth = 0;
    auto add = [&](const std::filesystem::path& full, const std::string& name, const QIcon& icon, bool path_row) {
        auto* item = new QListWidgetItem(icon, QString(depth * kFolderIndentSpaces, QChar(' ')) + qname(name));
        // The path is stored apart from the shown text, which is indented and converted and so
        // cannot be turned back into a path. A byte array keeps names that are not valid UTF-8
        // unchanged.
        item->setData(Qt::UserRole, QByteArray::fromStdString(full.string()));  // the bytes of the name
        // folder_path_rows counts the rows that carry true here.
        item->setData(Qt::UserRole + 1, path_row);
        l->addItem(item);
    };
    for (const auto& f : folders) {
        // The root has no file name part, so it is shown by its whole path, "/", instead of an
        // empty row.
        std::string name = f.has_filename() ? f.filename().string() : f.string();
        add(f, name, open, true);
        ++depth;
    }
    // Added after the path rows and in the order of items(), so that item i stands in row "number
    // of path rows + i". The selection code in sync_widget relies on this.
    for (const std::string& sub : m.items()) add(m.path() / sub, sub, closed, false);
    // The icon's width plus a small gap; without it the measured width would fall short and the
    // longest rows would be cut.
    const int icon = l->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, l) + 4;
    note_row_width(l, icon);
}

// Mirrors the model's index in the list. A negative index removes both the current row and the
// selection, as these are two separate things in Qt; an index past the last row changes nothing.
void select_row(QListWidget* l, int index) {
    if (index < 0) {
        l->setCurrentRow(-1);
        l->clearSelection();
    } else if (index < l->count()) {
        l->setCurrentRow(index);
    }
}

// The heading strip of a list: the first item's text in the list's font, where the rows put
// their text, scrolled sideways with them; a line under it parts it from the rows.
class HeadingStrip final : public QWidget {
public:
    // The strip is a child of the list itself, not of its viewport, so it does not move with the
    // rows and can stand in the margin above them. The list deletes it.
    explicit HeadingStrip(QListWidget* list) : QWidget(list), m_list(list) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette& pal = m_list->palette();
        // Row 0 is hidden while the strip is shown, but the item still exists and can be selected;
        // the strip then has to show the highlight in its place.
        const bool selected = m_list->count() > 0 && m_list->item(0)->isSelected();
        const QPalette::ColorGroup group = m_list->isEnabled() ? QPalette::Active : QPalette::Disabled;
        p.fillRect(rect(), pal.color(group, selected ? QPalette::Highlight : QPalette::Base));
        p.setPen(pal.color(group, QPalette::Mid));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        // Checked after the background and the line are drawn, so that a strip without an item is
        // still painted as an even area.
        if (m_list->count() == 0) return;
        p.setFont(m_list->font());
        p.setPen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const int margin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
        // The text moves left by the scroll position, and the rectangle is widened by the whole
        // scroll range so that its end is not clipped. With a strip 200 wide, a margin of 3 and
        // the bar at its maximum of 80, it runs from -77 for 280 pixels, to 203.
        const QRect text_rect(margin - m_list->horizontalScrollBar()->value(), 0, width() + m_list->horizontalScrollBar()->maximum(),
                              height() - 1);
        p.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_list->item(0)->text());
    }

private:
    QListWidget* m_list;
};

}  // namespace

// The strip starts hidden and is shown by items_changed. It lies outside the viewport, so Qt does
// not repaint it when the rows scroll or the selection changes; the two connections do. With the
// strip as their context object they end when it is destroyed.
ListWidget::ListWidget(QWidget* parent) : QListWidget(parent), m_heading(new HeadingStrip(this)) {
    m_heading->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_heading, [this] { m_heading->update(); });
    connect(this, &QListWidget::itemSelectionChanged, m_heading, [this] { m_heading->update(); });
}

// Records the wish and, on unpinning, brings row 0 back. Hiding the row and making room for the
// strip is left to items_changed, which must be called afterwards.
void ListWidget::set_heading_pinned(bool pinned) {
    if (m_pinned && !pinned && count() > 0) setRowHidden(0, false);
    m_pinned = pinned;
}

// To be called after each refill as well as after a change of pinning: new items start out
// visible, so row 0 must be hidden again. An empty list shows no strip even when pinned.
void ListWidget::items_changed() {
    const bool shown = m_pinned && count() > 0;
    if (shown) setRowHidden(0, true);
    m_heading->setVisible(shown);
    // Reserves the strip's height above the rows: the larger of row height and font height, plus
    // one pixel for the dividing line. A row of 16 with a font of 14 gives 17; without a strip the
    // margin goes back to 0.
    setViewportMargins(0, shown ? std::max(sizeHintForRow(0), fontMetrics().height()) + 1 : 0, 0, 0);
    // Called by hand so that the strip is placed in the new margin at once.
    updateGeometries();
    m_heading->update();
}

// Reports a click on the row that was already current. Qt signals no change of row in that case,
// so a program that acts on each click would otherwise miss it.
void ListWidget::mousePressEvent(QMouseEvent* event) {
    // Must be read before the base class handles the press, since that moves the current row.
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || before < 0 || !on_current_row_clicked) return;
    const QListWidgetItem* pressed = itemAt(event->position().toPoint());
    // The current row is compared once more because the base handler may have run code that moved
    // it. A press below the last row finds no item and reports nothing.
    if (pressed && row(pressed) == before && currentRow() == before) on_current_row_clicked(before);
}

// Qt makes the first row current when a list without a current row gets the focus. The model would
// see that as a choice nobody made, so it is undone here; a row that was current before is left
// alone.
void ListWidget::focusInEvent(QFocusEvent* event) {
    const bool none = !currentIndex().isValid();
    {
        // Keeps the list's own signals silent while Qt sets that row; the inner block ends the
        // silence before the clean-up below.
        const QSignalBlocker quiet(this);
        QListWidget::focusInEvent(event);
    }
    if (none && selectedItems().isEmpty()) selectionModel()->clearCurrentIndex();
}

// Qt calls this when the list is resized or its contents are laid out again, so the strip follows
// the viewport's position and width without further code.
void ListWidget::updateGeometries() {
    QListWidget::updateGeometries();
    // The strip fills the margin left above the rows.
    const QRect rows = viewport()->geometry();
    // The viewport starts below the margin, so the strip goes up by the margin's height: with the
    // rows at 18 and a margin of 17 it begins at 1. Without a margin its height is 0.
    const int height = viewportMargins().top();
    m_heading->setGeometry(rows.left(), rows.top() - height, rows.width(), height);
}

// Counts the leading rows marked as folders of the path and stops at the first sub-folder. The
// result is the offset between a row of the widget and an index in the model's sub-folder list; an
// empty list gives 0.
int folder_path_rows(const QListWidget* l) {
    int n = 0;
    while (n < l->count() && l->item(n)->data(Qt::UserRole + 1).toBool()) ++n;
    return n;
}

// The surface inside the scroll area, as large as the picture, which it draws unscaled from its
// top left corner.
class PictureWidget::Canvas final : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!image.isNull()) p.drawImage(0, 0, image);
    }
    // A click on the picture is the box's alone (it went no further than the box before the box
    // scrolled); the wheel goes on to the view, which scrolls.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

// The canvas is made without a parent; setWidget at the end hands it to the scroll area, which
// then owns it.
PictureWidget::PictureWidget(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The canvas keeps the picture's own size. If the area were allowed to resize it to the
    // viewport, no scroll bars would appear for a larger picture.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(m_canvas);
}

// Resizing the canvas makes the scroll area work out its bars anew. The explicit update is needed
// for a new picture of the same size, where resize has no effect and causes no repaint.
void PictureWidget::set_image(QImage im) {
    m_canvas->image = std::move(im);
    m_canvas->resize(m_canvas->image.size());
    m_canvas->update();
}

const QImage& PictureWidget::image() const { return m_canvas->image; }

QWidget* PictureWidget::canvas() const { return m_canvas; }

// Gives the widget that a container's children must be placed in. For a picture box that is the
// canvas, so that the children scroll with the picture; other containers are their own. A null
// container comes back null.
QWidget* content_widget(QWidget* container) {
    if (auto* p = dynamic_cast<PictureWidget*>(container)) return p->canvas();
    return container;
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Smoothing is for the round forms; straight edges on whole pixels stay sharp without it.
    p.setRenderHint(QPainter::Antialiasing, m_shape.form() == Shape::Form::Oval || m_shape.form() == Shape::Form::Circle);
    p.setPen(QPen(qcolor(m_shape.border_color()), 1));
    p.setBrush(m_shape.is_filled() ? QBrush(qcolor(m_shape.fill_color())) : QBrush(Qt::NoBrush));
    // An outline one pixel wide covers one pixel more than the rectangle's size to the right and
    // below; without the reduction those two edges would be clipped.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_shape.form() == Shape::Form::Square || m_shape.form() == Shape::Form::Circle ||
        m_shape.form() == Shape::Form::RoundedSquare) {
        int side = std::min(r.width(), r.height());
        // The equal-sided forms use the shorter side and are centred in the box. A widget of 40 by
        // 20 gives r = 39 by 19, so the side is 19 and the form starts (39 - 19) / 2 = 10 pixels
        // in.
        r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    }
    switch (m_shape.form()) {
        case Shape::Form::Oval: case Shape::Form::Circle: p.drawEllipse(r); break;
        case Shape::Form::RoundedRectangle: case Shape::Form::RoundedSquare: p.drawRoundedRect(r, 4, 4); break;
        default: p.drawRect(r); break;
    }
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(qcolor(m_line.border_color()), m_line.border_width()));
    // The model gives the end points in the container's coordinates, in twips, while the painter
    // counts from the widget's corner in pixels. The fraction is kept, unlike in pixels(), so that
    // the smoothing can show the line's true slope.
    const auto local = [&](int x, int y) {
        return QPointF(static_cast<double>(x - m_line.left()) / kTwipsPerPixel, static_cast<double>(y - m_line.top()) / kTwipsPerPixel);
    };
    p.drawLine(local(m_line.x1(), m_line.y1()), local(m_line.x2(), m_line.y2()));
}

// Makes an empty widget of the class that fits the kind; texts, values and looks come from
// sync_widget. The two functions must agree on the classes, because sync_widget casts mostly
// without a check. Timers and menu items have no widget and give null.
QWidget* create_widget(Control& c, QWidget* parent) {
    switch (c.kind()) {
        case ControlKind::Button: return new QPushButton(parent);
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            // Without this QLabel guesses the format, and a text that looks like HTML would be
            // shown as such.
            l->setTextFormat(Qt::PlainText);
            return l;
        }
        case ControlKind::TextBox:
            // The class depends on whether the box is multi-line at this moment. Changing it later
            // in the model does not exchange the widget.
            if (static_cast<TextBox&>(c).is_multi_line()) return new QPlainTextEdit(parent);
            return new QLineEdit(parent);
        case ControlKind::CheckBox: return new QCheckBox(parent);
        case ControlKind::OptionButton: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false);  // the model decides which option is chosen
            return r;
        }
        case ControlKind::ListBox: case ControlKind::FileList: case ControlKind::FolderList: {
            // Just the ListBox gets the class with the heading strip; file and folder lists are
            // plain QListWidget objects and must not be cast to ListWidget.
            auto* l = c.kind() == ControlKind::ListBox ? new ListWidget(parent) : new QListWidget(parent);
            // Qt then measures one row instead of each, which keeps long lists fast; the delegate
            // set next makes up for the width this would get wrong.
            l->setUniformItemSizes(true);
            l->setItemDelegate(new RowDelegate(l));
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            return l;
        }
        case ControlKind::ComboBox: case ControlKind::DriveList: return new QComboBox(parent);
        case ControlKind::Frame: return new QGroupBox(parent);
        case ControlKind::Shape: return new ShapeWidget(parent, static_cast<Shape&>(c));
        case ControlKind::Line: return new LineWidget(parent, static_cast<Line&>(c));
        case ControlKind::PictureBox: return new PictureWidget(parent);
        case ControlKind::ScrollBar: return new QScrollBar(parent);
        case ControlKind::ProgressBar: {
            auto* p = new QProgressBar(parent);
            p->setTextVisible(false);
            return p;
        }
        case ControlKind::Grid: {
            auto* t = new QTableWidget(parent);
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->verticalHeader()->setDefaultSectionSize(16);
            return t;
        }
        case ControlKind::Timer: case ControlKind::MenuItem: return nullptr;
    }
    return nullptr;
}

// Carries the model's state to the widget, limited to the aspects whose bits are set in mask. The
// parts common to all kinds come first, then those of the kind. Each cast relies on w having been
// made by create_widget for this same control.
void sync_widget(Control& c, QWidget* w, unsigned mask) {
    using namespace aspect;
    if (mask & kGeometry) w->setGeometry(pixels(c.geometry()));
    if (mask & kState) {
        w->setVisible(c.is_visible());
        w->setEnabled(c.is_enabled());
        w->setToolTip(qstr(c.tool_tip()));
    }
    // The font is set before the part of each kind, because filling a list in the same call
    // measures its rows with it.
    if (mask & kLook) {
        w->setFont(qfont(c.font()));
        apply_colours(c, w);
    }
    switch (c.kind()) {
        case ControlKind::Button: {
            auto* b = static_cast<QPushButton*>(w);
            auto& m = static_cast<Button&>(c);
            if (mask & kText) b->setText(qstr(m.text()));
            if (mask & kLook) b->setFlat(false);
            if (mask & kImage) {
                if (m.picture().empty()) {
                    b->setIcon(QIcon());
                } else {
                    b->setIcon(QIcon(QPixmap::fromImage(to_qimage(m.picture()))));
                    // Without a size of its own the button would shrink a larger picture to the
                    // style's usual icon size.
                    b->setIconSize(QSize(m.picture().width(), m.picture().height()));
                }
            }
            break;
        }
        case ControlKind::Label: {
            auto* l = static_cast<QLabel*>(w);
            auto& m = static_cast<Label&>(c);
            // Line breaks are changed while the text is still in the model's bytes, since
            // without_mnemonic takes those and does the conversion to QString itself.
            if (mask & kText) l->setText(without_mnemonic(base::replace_all(base::replace_all(m.text(), "\r\n", "\n"), "\r", "\n")));
            if (mask & kLook) {
                Qt::Alignment a = m.alignment() == Alignment::Right ? Qt::AlignRight
                                  : m.alignment() == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
                l->setAlignment(a | Qt::AlignTop);
                l->setWordWrap(m.word_wrap());
                l->setFrameStyle(m.has_border() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
            }
            break;
        }
        case ControlKind::TextBox: {
            auto& m = static_cast<TextBox&>(c);
            // The widget's real class tells the single-line box from the multi-line one, as
            // create_widget chose between them.
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                if (mask & kText) {
                    QString t = qstr(m.text());
                    // A text set from code shows from its start, as the manager reads it.
                    if (e->text() != t) {
                        e->setText(t);
                        // With the focus in the field the user may be typing, so the caret is not
                        // sent back to the start.
                        if (!e->hasFocus()) e->setCursorPosition(0);
                    }
                }
                if (mask & kState) e->setReadOnly(m.is_locked());
                if (mask & kLook) {
                    e->setAlignment(qalign(m.alignment()));
                    e->setFrame(m.has_border());
                }
            } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
                if (mask & kText) {
                    QString t = lines(m.text());
                    // Equal text is not set again: setPlainText would throw away the caret, the
                    // scroll position and the undo history. This matters when typed text comes
                    // back from the model.
                    if (e->toPlainText() != t) e->setPlainText(t);
                }
                if (mask & kState) e->setReadOnly(m.is_locked());
                if (mask & kLook) {
                    bool v = m.scroll_bars() == TextBox::ScrollBars::Vertical || m.scroll_bars() == TextBox::ScrollBars::Both;
                    bool h = m.scroll_bars() == TextBox::ScrollBars::Horizontal || m.scroll_bars() == TextBox::ScrollBars::Both;
                    e->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    e->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    // A box that can scroll sideways keeps its lines whole; one that cannot wraps
                    // them at its width, as their ends would be out of reach.
                    e->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                    if (m.alignment() == Alignment::Center) {
                        // The document's present option is copied and changed, so that its other
                        // settings stay.
                        QTextOption o = e->document()->defaultTextOption();
                        o.setAlignment(Qt::AlignHCenter);
                        e->document()->setDefaultTextOption(o);
                    }
                }
            }
            break;
        }
        case ControlKind::CheckBox: {
            auto* b = static_cast<QCheckBox*>(w);
            auto& m = static_cast<CheckBox&>(c);
            if (mask & kText) b->setText(qstr(m.text()));
            if (mask & kValue) {
                // The third state is enabled only while the model holds it (value 2). Left on, the
                // user's clicks would run through the grey state as well.
                b->setTristate(m.value() == 2);
                b->setCheckState(m.value() == 1 ? Qt::Checked : m.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
            }
            break;
        }
        case ControlKind::OptionButton: {
            auto* b = static_cast<QRadioButton*>(w);
            auto& m = static_cast<OptionButton&>(c);
            if (mask & kText) b->setText(qstr(m.text()));
            // With auto-exclusion off, setChecked(false) works even on the last chosen option, so
            // a group can show none chosen if the model says so.
            if (mask & kValue) b->setChecked(m.value());
            break;
        }
        case ControlKind::ListBox: {
            auto* l = static_cast<ListWidget*>(w);
            auto& m = static_cast<ListBox&>(c);
            if (mask & kItems) fill_list(l, m.items(), m.holds_names() ? qname : qstr);
            // The pinning must be known before items_changed runs on the next line, which hides or
            // leaves row 0 according to it.
            if (mask & kLook) l->set_heading_pinned(m.heading_pinned());
            if (mask & (kItems | kLook)) l->items_changed();
            if (mask & (kItems | kSelection)) {
                // The order decides what is seen in the end: first the revealed rows are scrolled
                // into view, then the current row is set, which may scroll too, and last the
                // model's top row, if it has one above 0, overrides both.
                for (int row : m.take_revealed_rows())
                    if (row < l->count()) l->scrollToItem(l->item(row), QAbstractItemView::EnsureVisible);
                select_row(l, m.list_index());
                if (m.top_index() > 0 && m.top_index() < l->count())
                    l->scrollToItem(l->item(m.top_index()), QAbstractItemView::PositionAtTop);
            }
            if (mask & kLook)
                l->setHorizontalScrollBarPolicy(m.horizontal_extent() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAsNeeded);
            break;
        }
        case ControlKind::FileList: {
            auto* l = static_cast<QListWidget*>(w);
            auto& m = static_cast<FileList&>(c);
            if (mask & kItems) fill_list(l, m.items(), qname);  // the names as the file system gives them
            if (mask & (kItems | kSelection)) select_row(l, m.list_index());
            break;
        }
        case ControlKind::FolderList: {
            auto* l = static_cast<QListWidget*>(w);
            auto& m = static_cast<FolderList&>(c);
            if (mask & kItems) fill_folder_list(l, m);
            if (mask & (kItems | kSelection)) {
                // No sub-folder chosen: the open folder (the path itself) is the current row.
                int path_rows = folder_path_rows(l);
                // Model indexes count sub-folders only, so the path rows are added. With 3 path
                // rows, index 1 is row 4, and no choice (-1) is row 2, the last folder of the
                // path. An empty list gives -1, no row.
                l->setCurrentRow(m.list_index() >= 0 ? path_rows + m.list_index() : path_rows - 1);
            }
            break;
        }
        case ControlKind::ComboBox: {
            auto* b = static_cast<QComboBox*>(w);
            auto& m = static_cast<ComboBox&>(c);
            // Making the box editable gives it a new line edit without the model's text, which is
            // why the look bit also triggers the text part below.
            if (mask & kLook) b->setEditable(m.style() != ComboBox::Style::DropDownList);
            if (mask & kItems) {
                b->clear();
                for (const auto& s : m.items()) b->addItem(qstr(s));
            }
            if (mask & (kItems | kSelection | kText | kLook)) {
                // Text the manager typed leaves no entry chosen; when the box ends up with the text it
                // held, the caret stays where the key put it.
                QLineEdit* e = b->isEditable() ? b->lineEdit() : nullptr;
                const QString before = e ? e->text() : QString();
                const int caret = e ? e->cursorPosition() : 0;
                // Qt makes the first entry added to an empty box current by itself, so after a
                // refill an unchosen model has to be set back to -1.
                if (b->currentIndex() != m.list_index()) b->setCurrentIndex(m.list_index() >= 0 ? m.list_index() : -1);
                // Must follow the choice of the entry, because setCurrentIndex writes that entry's
                // text, or none for -1, into the edit field.
                if (e && e->text() != qstr(m.text())) b->setEditText(qstr(m.text()));
                if (e && e->text() == before) e->setCursorPosition(caret);
            }
            break;
        }
        case ControlKind::DriveList: {
            auto* b = static_cast<QComboBox*>(w);
            auto& m = static_cast<DriveList&>(c);
            if (mask & (kItems | kSelection)) {
                b->clear();
                for (const auto& s : m.items()) b->addItem(qstr(s));
                // findText gives -1 for a drive that is not among the items, and the box then
                // shows none chosen.
                b->setCurrentIndex(b->findText(qstr(m.drive())));
            }
            break;
        }
        case ControlKind::Frame: {
            auto* g = static_cast<QGroupBox*>(w);
            auto& m = static_cast<Frame&>(c);
            if (mask & kText) g->setTitle(qstr(m.text()));
            if (mask & kLook) g->setFlat(!m.has_border());
            break;
        }
        case ControlKind::Shape: case ControlKind::Line:
            // These widgets hold a reference to their model object and read it while painting, so
            // nothing needs copying; a repaint is enough.
            if (mask & (kLook | kGeometry)) w->update();
            break;
        case ControlKind::PictureBox: {
            auto* p = static_cast<PictureWidget*>(w);
            // The widget gets a copy of the picture, so later drawing in the model shows once this
            // runs again with the image bit.
            if (mask & (kImage | kGeometry)) p->set_image(to_qimage(static_cast<PictureBox&>(c).image().composite()));
            break;
        }
        case ControlKind::ScrollBar: {
            auto* s = static_cast<QScrollBar*>(w);
            auto& m = static_cast<ScrollBar&>(c);
            if (mask & kLook) s->setOrientation(m.is_vertical() ? Qt::Vertical : Qt::Horizontal);
            if (mask & kValue) {
                // The model's min may be larger than its max, which Qt does not accept as a range:
                // min 10 and max 0 become 0 to 10. The range comes before the value because Qt
                // forces the value into the range in force.
                s->setRange(std::min(m.min(), m.max()), std::max(m.min(), m.max()));
                s->setSingleStep(m.small_change());
                s->setPageStep(m.large_change());
                s->setValue(m.value());
            }
            break;
        }
        case ControlKind::ProgressBar: {
            auto* p = static_cast<QProgressBar*>(w);
            auto& m = static_cast<ProgressBar&>(c);
            if (mask & kValue) {
                // The model's numbers may have fractions, while Qt's bar counts in whole steps:
                // 33.4 shows as 33. The range has to be set first, as QProgressBar ignores a value
                // outside it.
                p->setRange(static_cast<int>(std::lround(m.min())), static_cast<int>(std::lround(m.max())));
                p->setValue(static_cast<int>(std::lround(m.value())));
            }
            break;
        }
        case ControlKind::Grid: {
            auto* t = static_cast<QTableWidget*>(w);
            auto& m = static_cast<Grid&>(c);
            if (mask & kItems) {
                t->setRowCount(m.rows());
                t->setColumnCount(m.cols());
            }
            if (mask & (kItems | kCells | kLook)) {
                for (int r = 0; r < m.rows(); ++r)
                    for (int col = 0; col < m.cols(); ++col) {
                        // A cell that has not been filled yet has no item. It is made once, handed
                        // to the table, which owns it, and reused on later passes.
                        auto* item = t->item(r, col);
                        if (!item) {
                            item = new QTableWidgetItem;
                            t->setItem(r, col, item);
                        }
                        item->setText(qstr(m.cell_text(r, col)));
                        item->setTextAlignment(qalign(m.cell_alignment(r, col)));
                        // A cell is fixed if its row or its column is. With one fixed row and one
                        // fixed column, (0, 3) and (2, 0) are fixed and (2, 3) is not.
                        bool fixed = r < m.fixed_rows() || col < m.fixed_cols();
                        auto back = m.cell_back_color(r, col);
                        // The cell's own colour comes first, then the button face for fixed cells;
                        // the empty brush lets the table's Base colour show.
                        item->setBackground(back ? QBrush(qcolor(*back))
                                                 : fixed ? QBrush(qcolor(colors::kButtonFace)) : QBrush());
                        auto fore = m.cell_fore_color(r, col);
                        item->setForeground(fore ? QBrush(qcolor(*fore)) : QBrush());
                    }
            }
            // A negative width means the column keeps the width Qt gave it. The others go through
            // pixels() with a dummy height; at 15 twips to the pixel, 960 twips make 64 pixels.
            if (mask & (kItems | kLook))
                for (int col = 0; col < m.cols(); ++col)
                    if (m.col_width(col) >= 0) t->setColumnWidth(col, pixels({0, 0, m.col_width(col), 15}).width());
            break;
        }
        case ControlKind::Timer: case ControlKind::MenuItem: break;
    }
}

// Translates a Qt key to the program's key code, 0 for keys it has none for. Letters and digits
// give the code of the capital letter or digit, whatever Shift does, and function keys are counted
// from F1, so F5 gives kF1 + 4.
int key_code_of(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return keys::kF1 + (k - Qt::Key_F1);
    switch (k) {
        // Qt tells the Return key from the Enter key of the number pad; the program gets one code
        // for both.
        case Qt::Key_Return: case Qt::Key_Enter: return keys::kReturn;
        case Qt::Key_Escape: return keys::kEscape;
        case Qt::Key_Space: return keys::kSpace;
        case Qt::Key_Backspace: return keys::kBack;
        // Qt reports Shift+Tab as a key of its own, Backtab. It becomes Tab again here, and the
        // Shift part is told by shift_of.
        case Qt::Key_Tab: case Qt::Key_Backtab: return keys::kTab;
        case Qt::Key_Shift: return keys::kShift;
        case Qt::Key_Control: return keys::kControl;
        case Qt::Key_Alt: return keys::kMenu;
        case Qt::Key_PageUp: return keys::kPageUp;
        case Qt::Key_PageDown: return keys::kPageDown;
        case Qt::Key_End: return keys::kEnd;
        case Qt::Key_Home: return keys::kHome;
        case Qt::Key_Left: return keys::kLeft;
        case Qt::Key_Up: return keys::kUp;
        case Qt::Key_Right: return keys::kRight;
        case Qt::Key_Down: return keys::kDown;
        case Qt::Key_Insert: return keys::kInsert;
        case Qt::Key_Delete: return keys::kDelete;
        default: return 0;
    }
}

// Joins the held modifiers into one number, so Ctrl+Shift gives kShiftMask | kCtrlMask. Other
// modifiers Qt may report, such as the number pad flag, are left out.
int shift_of(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
           (m & Qt::AltModifier ? kAltMask : 0);
}

}  // namespace ui::qt
