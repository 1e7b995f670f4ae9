// Screenshot.cpp — the program on fixed platform services under the presenter, a few user steps,
// and the pictures of its windows.
#include "screenshot/Screenshot.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>

#include "absent/AbsentWindow.h"
#include "base/Files.h"
#include "base/Text.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "records/CallArchiveFile.h"
#include "shell/App.h"
#include "shell/ConfigWindow.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/NoticesWindow.h"
#include "shell/ProgramIcon.h"
#include "stats/StatisticsWindow.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"
#include "ui/qt/Presenter.h"
#include "ui/qt/Run.h"

namespace screenshot {
namespace {

using Accessor = std::function<ui::Window&(shell::App&)>;

// Runs the program on fake platform services, replays user steps on its windows and saves the
// windows as PNG files. parse_arguments turns the command line into Options; take prepares a
// program folder, starts the App under a Presenter, applies the steps in order, then shows and
// grabs the chosen windows. The table here ties the short window names to the App's getters and
// serves window_named, window_names and the "all" choice. A step or window that fails is noted as
// text, so that take can destroy the app and remove its temporary folder before it throws.
const std::vector<std::pair<std::string, Accessor>>& accessors() {
    static const std::vector<std::pair<std::string, Accessor>> table = {
        {"main", [](shell::App& a) -> ui::Window& { return a.main_window(); }},
        {"month", [](shell::App& a) -> ui::Window& { return a.month_window(); }},
        {"config", [](shell::App& a) -> ui::Window& { return a.config_window(); }},
        {"info", [](shell::App& a) -> ui::Window& { return a.info_window(); }},
        {"notices", [](shell::App& a) -> ui::Window& { return a.notices_window(); }},
        {"recalc", [](shell::App& a) -> ui::Window& { return a.recalc_window(); }},
        {"rename", [](shell::App& a) -> ui::Window& { return a.rename_window(); }},
        {"checks", [](shell::App& a) -> ui::Window& { return a.checks_window(); }},
        {"archive", [](shell::App& a) -> ui::Window& { return a.archive_window(); }},
        {"statistics", [](shell::App& a) -> ui::Window& { return a.statistics_window(); }},
        {"excel", [](shell::App& a) -> ui::Window& { return a.excel_window(); }},
        {"absent", [](shell::App& a) -> ui::Window& { return a.absent_window(); }},
    };
    return table;
}

// Text going out to the log becomes UTF-8 here; text going in, such as queued inputs and typed
// characters, takes the opposite way through base::from_utf8.
std::string utf8(std::string_view cp1252) { return base::to_utf8(cp1252); }

// Answers every dialog from the queues and lists it.
class QueuedDialogs final : public ui::Dialogs {
public:
    // The queues are this object's own copies, but the log is a reference, so the vector must
    // outlive the object; take passes result.dialogs.
    QueuedDialogs(std::deque<std::string> answers, std::deque<std::string> inputs, std::vector<std::string>& log)
        : m_answers(std::move(answers)), m_inputs(std::move(inputs)), m_log(log) {}

    // The default button's answer stands unless a queued one is left. With a single "yes" queued,
    // the first box returns Yes and the second returns whatever Enter would press. A queued answer
    // is returned whichever buttons the box has.
    ui::MsgResult message(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon, std::string_view title,
                          ui::MsgDefault default_button) override {
        ui::MsgResult r = enter_answer(buttons, default_button);
        if (!m_answers.empty()) {
            r = parse_answer(m_answers.front());
            m_answers.pop_front();
        }
        m_log.push_back("message" + titled(title) + ": " + one_line(text) + " -> " + answer_name(r));
        return r;
    }
    // An exhausted queue gives nullopt, logged as cancelled, whereas a queued empty string counts
    // as a real, empty reply.
    std::optional<std::string> input(std::string_view prompt, std::string_view title, std::string_view) override {
        std::optional<std::string> r;
        if (!m_inputs.empty()) {
            r = base::from_utf8(m_inputs.front());
            m_inputs.pop_front();
        }
        m_log.push_back("input" + titled(title) + ": " + one_line(prompt) + " -> " +
                        (r ? "\"" + utf8(*r) + "\"" : std::string("cancelled")));
        return r;
    }
    // File dialogs have no queue: a step that opens one carries on as after Cancel, and the log
    // shows that it was asked.
    std::optional<std::string> open_file(const ui::FileDialogOptions& o) override {
        m_log.push_back("open file: " + one_line(o.title) + " -> cancelled");
        return std::nullopt;
    }
    std::optional<std::string> save_file(const ui::FileDialogOptions& o) override {
        m_log.push_back("save file: " + one_line(o.title) + " -> cancelled");
        return std::nullopt;
    }
    void beep() override { m_log.push_back("beep"); }

    // Public and static so that parse_arguments can reject a bad --answer before the program
    // starts. The comparison is exact, so "Yes" throws.
    static ui::MsgResult parse_answer(const std::string& a) {
        if (a == "ok") return ui::MsgResult::Ok;
        if (a == "cancel") return ui::MsgResult::Cancel;
        if (a == "yes") return ui::MsgResult::Yes;
        if (a == "no") return ui::MsgResult::No;
        throw std::invalid_argument("an answer is ok, cancel, yes or no: " + a);
    }

private:
    // Finds the button Enter would press: the box's buttons are listed in order and the default is
    // an index into that list. YesNoCancel with Third gives index 2, Cancel.
    static ui::MsgResult enter_answer(ui::MsgButtons b, ui::MsgDefault d) {
        using R = ui::MsgResult;
        std::vector<R> order;
        switch (b) {
            case ui::MsgButtons::Ok: order = {R::Ok}; break;
            case ui::MsgButtons::OkCancel: order = {R::Ok, R::Cancel}; break;
            case ui::MsgButtons::YesNo: order = {R::Yes, R::No}; break;
            case ui::MsgButtons::YesNoCancel: order = {R::Yes, R::No, R::Cancel}; break;
        }
        std::size_t i = d == ui::MsgDefault::Second ? 1 : d == ui::MsgDefault::Third ? 2 : 0;
        // The index is held to the last button: an Ok box with Second has i = 1 and one entry, so
        // index 0, Ok, is returned.
        return order[std::min(i, order.size() - 1)];
    }
    static std::string answer_name(ui::MsgResult r) {
        switch (r) {
            case ui::MsgResult::Ok: return "ok";
            case ui::MsgResult::Cancel: return "cancel";
            case ui::MsgResult::Yes: return "yes";
            case ui::MsgResult::No: return "no";
        }
        return "?";
    }
    static std::string titled(std::string_view title) {
        return title.empty() ? std::string() : " [" + utf8(title) + "]";
    }
    // Keeps each log entry on one line. CR and LF are replaced one by one, so a CR LF pair shows
    // as two bars.
    static std::string one_line(std::string_view text) {
        std::string s = utf8(text);
        for (char& c : s)
            if (c == '\r' || c == '\n') c = '|';
        return s;
    }

    std::deque<std::string> m_answers, m_inputs;
    std::vector<std::string>& m_log;
};

void write_file(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given; in text mode Windows would turn the LF of each CR LF
    // into another CR LF.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing first brings out errors of the buffered bytes, which the destructor would swallow.
    // A file that could not be opened also ends up here.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// The two random numbers keep runs at the same time apart. The folder belongs to the caller, who
// has to remove it.
fs::path fresh_folder() {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("orvik-shot-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

// Lets the presenter bring every widget in step and Qt lay them out, without running timers or
// user input.
void settle(ui::qt::Presenter& presenter) {
    presenter.flush();
    bool was = presenter.input_blocked();
    // Input stays blocked while events are processed, and the earlier state is put back at the
    // end, so a caller that had already blocked it keeps it blocked.
    presenter.set_input_blocked(true);
    // Handling events can change what the presenter must flush, and a flush can post new events,
    // hence several rounds. The fixed count ends the loop even if widgets keep posting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        presenter.flush();
    }
    presenter.set_input_blocked(was);
}

// Short names are tried first, so one of them wins over a form name that is spelled the same.
// Matching is exact, and null means that neither list has the name.
ui::Window* window_named(shell::App& app, const std::string& name) {
    for (const auto& [short_name, get] : accessors())
        if (short_name == name) return &get(app);
    for (ui::Window* w : ui::Window::all())
        if (w->name() == name) return w;
    return nullptr;
}

std::string file_stem(const std::string& name) { return base::safe_component(name); }

// The whole window: its menu bar over its whole client area, also where the screen is smaller than
// the window and shows it with scroll bars.
QPixmap whole_window(const ui::qt::Presenter& presenter, const ui::Window& w, QWidget* top) {
    QWidget* client = presenter.client_area(w);
    auto* bar = top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!client) return top->grab();
    // A null pixmap measures 0 by 0, so without a visible menu bar the client area starts at the
    // top of the picture.
    const QPixmap menus = bar && bar->isVisible() ? bar->grab() : QPixmap();
    const QPixmap area = client->grab();
    // The wider part sets the width and the heights add up: menus of 400x22 over an area of
    // 600x300 give 600x322.
    QPixmap whole(std::max(menus.width(), area.width()), menus.height() + area.height());
    // A new pixmap has undefined contents, so the strip beside the narrower part needs the window
    // colour.
    whole.fill(top->palette().color(QPalette::Window));
    QPainter p(&whole);
    p.drawPixmap(0, 0, menus);
    p.drawPixmap(0, menus.height(), area);
    return whole;
}

}  // namespace

// The defaults and window names in this text repeat the initialisers of Options and the table in
// accessors(), and have to be changed by hand along with them.
const char* const kUsage =
    "usage: orvik_screenshot --out FILE.png|FOLDER [--window NAME]... [options]\n"
    "  --band 144|432        the program (default 144)\n"
    "  --folder DIR          a prepared program folder, copied first (default: a fresh installed tree)\n"
    "  --in-place            run in --folder itself (its files may change)\n"
    "  --keep                keep the copy and print its path\n"
    "  --month TEXT          the contest month of a fresh tree (default \"GENNAIO 2026\")\n"
    "  --click WIN:CONTROL   a user click on a control or menu item, before the pictures (repeatable)\n"
    "  --type WIN:CONTROL=TEXT  characters typed into a text or combo box, as keys (repeatable)\n"
    "  --set WIN:CONTROL=TEXT   a control's text or caption set from code (repeatable)\n"
    "  --dblclick WIN:CONTROL   a user double-click on a control (repeatable)\n"
    "  --select WIN:LIST=ROW    the user's choice of a list's row, counted from 0 (repeatable)\n"
    "  --answer ok|cancel|yes|no  the next message box's answer (repeatable; then Enter's button)\n"
    "  --input TEXT          the next input box's answer (repeatable; then cancelled)\n"
    "  --window NAME         main, month, config, info, notices, recalc, rename, checks, archive,\n"
    "                        statistics, excel, absent, a loaded window's form name, \"visible\" or\n"
    "                        \"all\" (default main); several need --out FOLDER\n";

const std::vector<std::string>& window_names() {
    // Built on the first call from the accessor table, so the names and their order follow it
    // without a second list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, get] : accessors()) n.push_back(name);
        return n;
    }();
    return names;
}

void install_tree(const fs::path& folder, const shell::BandProfile& profile, const std::string& month) {
    for (const char* f : {"Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi", "Trofeo_Zenta/Log da ricontrollare",
                          "01 Log da RICALCOLARE", "02 Log ricalcolati", "03 Log da inserire"})
        fs::create_directories(folder / f);
    // The band's folder is named by the profile, so a tree made for one band lacks the month file
    // of the other.
    fs::create_directories(folder / "Trofeo_Zenta" / profile.BandCode);
    write_file(folder / "OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
    write_file(folder / "Orvik_book.bin", records::encode_call_archive({"QQ0TST      JN45AA"}));
    // The month comes in as UTF-8 and is stored in the program's own encoding with a CR LF. Both
    // month files get the same text, so that they agree.
    std::string m = base::from_utf8(month) + "\r\n";
    write_file(folder / "Trofeo_Zenta" / "mese_verifica.dat", m);
    write_file(folder / "Trofeo_Zenta" / profile.BandCode / "mese.dat", m);
}

// The first checks run before any folder is made. Pictures saved before a later failure stay on
// disk, although the caller then gets the exception instead of the Result.
Result take(const Options& o) {
    if (!QApplication::instance()) throw std::runtime_error("the screenshot needs a QApplication");
    if (o.out.empty()) throw std::invalid_argument("--out is missing");
    // Any text other than "432" selects the 144 profile here; it is parse_arguments that holds the
    // band to the two values.
    const shell::BandProfile& profile = o.band == "432" ? shell::profile_432() : shell::profile_144();
    Result result;

    // The program folder.
    if (o.folder.empty()) {
        result.program_folder = fresh_folder();
        install_tree(result.program_folder, profile, o.month);
    } else if (o.in_place) {
        result.program_folder = o.folder;
    } else {
        if (!fs::is_directory(o.folder)) throw std::runtime_error("no such folder: " + o.folder.string());
        result.program_folder = fresh_folder();
        fs::copy(o.folder, result.program_folder, fs::copy_options::recursive);
    }
    // False for in_place, where the program folder is the caller's own and must survive, and for
    // keep, where the caller wants the copy.
    bool remove_folder = !o.in_place && !o.keep;

    // Platform, dialogs and presenter are declared outside the block that holds the app, so they
    // still exist while the app is being destroyed. Moving them inside after it would reverse
    // that.
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = result.program_folder;
    platform.fake_network.is_connected = false;
    platform.fake_temp.set_folder(result.program_folder);
    QueuedDialogs dialogs(o.answers, o.inputs, result.dialogs);
    ui::qt::Presenter presenter;
    ui::qt::set_program_icon(shell::program_icon());
    std::string failure;
    {
        shell::App app(profile, platform, dialogs);
        app.on_collect_input = [] { ui::qt::collect_pending_input(); };
        ui::qt::set_escape_hook([&platform] { platform.escape->note_escape_pressed(); },
                                [&platform] { platform.escape->note_escape_released(); });

        // The start, the steps and prepare go through here. ProgramEnded is a normal outcome: it
        // sets the flag, and later calls do nothing. Other exceptions pass on to the caller,
        // skipping the settle.
        auto run = [&](const std::function<void()>& f) {
            if (result.program_ended) return;
            try {
                f();
            } catch (const shell::ProgramEnded&) {
                result.program_ended = true;
            }
            settle(presenter);
        };
        run([&] { app.start(); });
        for (const Step& s : o.steps) {
            if (result.program_ended) break;
            ui::Window* w = window_named(app, s.window);
            // The break leaves only the loop. The parts below test failure before they act, so
            // control still reaches the clean-up at the end.
            if (!w) { failure = "no such window: " + s.window; break; }
            ui::Control* c = w->find(s.control);
            if (!c) { failure = "window " + w->name() + " has no control " + s.control; break; }
            // A person clicks where the control shows: a control hidden under another is not reached.
            if (s.kind != Step::Kind::Set && c->kind() != ui::ControlKind::MenuItem) {
                // Set steps act from code and menu items are exempt, so neither is tested for
                // reach. For the others the layout must be up to date first, or the centre would
                // be measured at an old position.
                settle(presenter);
                if (const ui::qt::ClickReach reach = presenter.click_reach(*c); !reach.reached) {
                    failure = "step on " + s.window + ":" + s.control + " failed: a click at its centre: " + reach.why;
                    break;
                }
            }
            // Catches the two exceptions thrown below and those of std::stoi, as for a row given
            // as "x". ProgramEnded does not get this far, since run has already turned it into the
            // flag.
            try {
                run([&] {
                    if (s.kind == Step::Kind::Click) {
                        c->click();
                    } else if (s.kind == Step::Kind::DblClick) {
                        c->dbl_click();
                    } else if (s.kind == Step::Kind::Set) {
                        c->set_text(base::from_utf8(s.text));
                    } else if (s.kind == Step::Kind::Select) {
                        auto* list = dynamic_cast<ui::ItemList*>(c);
                        // The cast gives null for any control that is not a list, which makes the
                        // step fail with a clear reason.
                        if (!list) throw std::invalid_argument(s.control + " is not a list");
                        list->user_select(std::stoi(s.text));
                    } else if (auto* t = dynamic_cast<ui::TextBox*>(c)) {
                        // Only Type steps are left at this point; the control's class decides who
                        // receives the characters, and anything but a text or combo box is
                        // refused.
                        t->type(base::from_utf8(s.text));
                    } else if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) {
                        cb->type(base::from_utf8(s.text));
                    } else {
                        throw std::invalid_argument(s.control + " takes no typing");
                    }
                });
            } catch (const std::exception& e) {
                failure = "step on " + s.window + ":" + s.control + " failed: " + e.what();
                break;
            }
        }

        // Skipped after a failed step or an ended program, so prepare can count on all steps
        // having run.
        if (failure.empty() && !result.program_ended && o.prepare) run([&] { o.prepare(app); });

        // The windows to save.
        std::vector<ui::Window*> chosen;
        // The list is never empty after this, which names.front() below relies on.
        std::vector<std::string> names = o.windows.empty() ? std::vector<std::string>{"main"} : o.windows;
        for (const std::string& n : names) {
            if (!failure.empty()) break;
            if (n == "visible" || n == "all") {
                // "all" first shows the windows of the table; then both words collect from
                // ui::Window::all(), so a visible window outside the table is included too.
                if (n == "all")
                    for (const auto& [short_name, get] : accessors()) {
                        ui::Window& w = get(app);
                        if (!w.is_visible()) w.show();
                    }
                for (ui::Window* w : ui::Window::all())
                    if (w->is_visible()) chosen.push_back(w);
                continue;
            }
            ui::Window* w = window_named(app, n);
            if (!w) { failure = "no such window: " + n; break; }
            if (!w->is_visible()) w->show();
            chosen.push_back(w);
        }
        // Windows shown just above need their widgets updated and laid out before they are
        // grabbed.
        settle(presenter);

        // One named window and an --out that is no existing folder make --out the file itself.
        // "visible" or "all" as the first name means a folder even if just one window turns up, so
        // the meaning of --out does not hang on what is open.
        bool into_folder = chosen.size() > 1 || fs::is_directory(o.out) || names.front() == "visible" ||
                           names.front() == "all";
        if (failure.empty() && into_folder) fs::create_directories(o.out);
        for (ui::Window* w : chosen) {
            if (!failure.empty()) break;
            QWidget* top = presenter.top_level(*w);
            if (!top) { failure = "window " + w->name() + " is not shown"; break; }
            // In a folder the file is called after the window's form name, not the short name
            // asked for.
            fs::path file = into_folder ? o.out / (file_stem(w->name()) + ".png") : o.out;
            if (!whole_window(presenter, *w, top).save(QString::fromStdString(file.string()), "PNG")) {
                failure = "cannot write " + file.string();
                break;
            }
            result.pictures.push_back(file);
        }
        // The hook's lambdas refer to the local platform, so they must be gone before take returns
        // and destroys it.
        ui::qt::set_escape_hook(nullptr);
    }
    // Waits until the app is destroyed and no longer works in the folder. The error_code form does
    // not throw, so a file that cannot be deleted neither hides the failure text nor loses the
    // result.
    if (remove_folder) {
        std::error_code ec;
        fs::remove_all(result.program_folder, ec);
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return result;
}

// Steps of all kinds go into one list and run in command-line order. Repeated --window, --answer
// and --input values add up, while for options such as --out the last one wins.
Options parse_arguments(const std::vector<std::string>& args) {
    Options o;
    // Moves i onto the value, so the loop goes on after it. The next argument is taken whatever it
    // looks like: "--month --keep" sets the month to "--keep".
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
        return args[++i];
    };
    auto split_target = [](const std::string& v, Step& s) {
        auto colon = v.find(':');
        // Splits at the first colon and needs text on both sides: "config:Label4(0)" gives window
        // "config" and control "Label4(0)".
        if (colon == std::string::npos || colon == 0 || colon + 1 == v.size())
            throw std::invalid_argument("a step names WINDOW:CONTROL: " + v);
        s.window = v.substr(0, colon);
        s.control = v.substr(colon + 1);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out") o.out = value(i);
        else if (a == "--band") {
            o.band = value(i);
            if (o.band != "144" && o.band != "432") throw std::invalid_argument("--band is 144 or 432");
        } else if (a == "--folder") o.folder = value(i);
        else if (a == "--in-place") o.in_place = true;
        else if (a == "--keep") o.keep = true;
        else if (a == "--month") o.month = value(i);
        else if (a == "--window") o.windows.push_back(value(i));
        else if (a == "--click") {
            Step s;
            split_target(value(i), s);
            o.steps.push_back(s);
        } else if (a == "--dblclick") {
            Step s;
            s.kind = Step::Kind::DblClick;
            split_target(value(i), s);
            o.steps.push_back(s);
        } else if (a == "--type" || a == "--set" || a == "--select") {
            const std::string& v = value(i);
            // The first equals sign ends the target, before the colon is looked for, so the text
            // may hold either sign or be empty: "main:Box=a=b:c" targets "main:Box" with text
            // "a=b:c".
            auto eq = v.find('=');
            if (eq == std::string::npos) throw std::invalid_argument(a + " takes WINDOW:CONTROL=TEXT: " + v);
            Step s;
            s.kind = a == "--type" ? Step::Kind::Type : a == "--set" ? Step::Kind::Set : Step::Kind::Select;
            split_target(v.substr(0, eq), s);
            s.text = v.substr(eq + 1);
            o.steps.push_back(s);
        } else if (a == "--answer") {
            // Called for its exception alone. value has already moved i, so args[i] below is the
            // answer and no longer the option.
            QueuedDialogs::parse_answer(value(i));
            o.answers.push_back(args[i]);
        } else if (a == "--input") o.inputs.push_back(value(i));
        else throw std::invalid_argument("unknown option: " + a);
    }
    // Tested after the loop because the options may come in any order.
    if (o.out.empty()) throw std::invalid_argument("--out is missing");
    if (o.in_place && o.folder.empty()) throw std::invalid_argument("--in-place needs --folder");
    return o;
}

}  // namespace screenshot
