// Dialogs.cpp — the scripted dialogs of the tests.
#include "ui/Dialogs.h"

namespace ui {
namespace {

const char* kind_name(DialogKind k) {
    switch (k) {
        case DialogKind::Message: return "message box";
        case DialogKind::Input: return "input box";
        case DialogKind::OpenFile: return "open dialog";
        case DialogKind::SaveFile: return "save dialog";
        case DialogKind::Beep: return "beep";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new kind is left out of the switch.
    return "dialog";
}

// Whether a box with these buttons could return r. Cancel counts for OkCancel and YesNoCancel but
// not for YesNo, so a test cannot give an answer the user could not.
bool offers(MsgButtons buttons, MsgResult r) {
    switch (buttons) {
        case MsgButtons::Ok: return r == MsgResult::Ok;
        case MsgButtons::OkCancel: return r == MsgResult::Ok || r == MsgResult::Cancel;
        case MsgButtons::YesNo: return r == MsgResult::Yes || r == MsgResult::No;
        case MsgButtons::YesNoCancel: return r == MsgResult::Yes || r == MsgResult::No || r == MsgResult::Cancel;
    }
    return false;
}

// The text of a dialog for a failure message, CRs shown as "|".
std::string shown(std::string_view text) {
    // Works on a copy; take() compares the unchanged text, CRs included.
    std::string s(text);
    for (char& c : s)
        if (c == '\r') c = '|';
    return s;
}

}  // namespace

ScriptedDialogs& ScriptedDialogs::answer_message(MsgResult result) {
    // No expected text is stored, so a message with any wording takes this answer.
    m_queue.push_back({DialogKind::Message, std::nullopt, result, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect_message(std::string text, MsgResult result) {
    // The stored text must match the whole message exactly when its turn comes.
    m_queue.push_back({DialogKind::Message, std::move(text), result, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answer_input(std::string text) {
    // The answer travels in the value; an empty string is still an answer, distinct from
    // cancel_input().
    m_queue.push_back({DialogKind::Input, std::nullopt, MsgResult::Ok, std::move(text)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancel_input() {
    // The missing value is what input() returns to its caller as a cancel.
    m_queue.push_back({DialogKind::Input, std::nullopt, MsgResult::Cancel, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answer_open(std::string path) {
    m_queue.push_back({DialogKind::OpenFile, std::nullopt, MsgResult::Ok, std::move(path)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancel_open() {
    m_queue.push_back({DialogKind::OpenFile, std::nullopt, MsgResult::Cancel, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answer_save(std::string path) {
    m_queue.push_back({DialogKind::SaveFile, std::nullopt, MsgResult::Ok, std::move(path)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancel_save() {
    m_queue.push_back({DialogKind::SaveFile, std::nullopt, MsgResult::Cancel, std::nullopt});
    return *this;
}

ScriptedDialogs::Answer ScriptedDialogs::take(const DialogRecord& shown_dialog) {
    // Recorded before any check, so the transcript also holds the dialogs that fail.
    m_transcript.push_back(shown_dialog);
    std::string what = std::string(kind_name(shown_dialog.kind)) + " \"" + shown(shown_dialog.text) + "\"";
    auto fail = [&](const std::string& why) {
        std::string message = "unexpected " + what + ": " + why;
        // Kept as well as thrown, so the failure can still be found if the code under test
        // swallows the exception.
        m_failures.push_back(message);
        throw UnexpectedDialog(message);
    };
    // fail() throws, so front() below is never reached with an empty queue.
    if (m_queue.empty()) fail("no dialog was expected");
    // A copy, because pop_front() destroys the queued entry before the return.
    Answer a = m_queue.front();
    // Answers are used strictly in queue order; a different kind is a failure, not skipped over.
    if (a.kind != shown_dialog.kind) fail(std::string("the next expected dialog is a ") + kind_name(a.kind));
    if (a.expected_text && *a.expected_text != shown_dialog.text)
        fail("expected the text \"" + shown(*a.expected_text) + "\"");
    // For example, Yes queued for an OkCancel box fails here.
    if (a.kind == DialogKind::Message && !offers(shown_dialog.buttons, a.result))
        fail("the queued answer is not one of its buttons");
    // Removed only once every check has passed, so a failed dialog leaves its answer at the front
    // of the queue.
    m_queue.pop_front();
    return a;
}

MsgResult ScriptedDialogs::message(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view title,
                                   MsgDefault default_button) {
    return take({DialogKind::Message, std::string(text), std::string(title), buttons, icon, {}, default_button}).result;
}

std::optional<std::string> ScriptedDialogs::input(std::string_view prompt, std::string_view title,
                                                  std::string_view default_text) {
    DialogRecord r{DialogKind::Input, std::string(prompt), std::string(title), MsgButtons::OkCancel,
                   MsgIcon::None, std::string(default_text)};
    // The buttons in the record are not checked for an input box; only the value is returned,
    // nullopt meaning cancelled.
    return take(r).value;
}

std::optional<std::string> ScriptedDialogs::open_file(const FileDialogOptions& o) {
    // The title doubles as the text, so a failure message can name the dialog. The initial folder
    // takes the place input() gives to the default text.
    return take({DialogKind::OpenFile, o.title, o.title, MsgButtons::OkCancel, MsgIcon::None, o.initial_folder}).value;
}

std::optional<std::string> ScriptedDialogs::save_file(const FileDialogOptions& o) {
    return take({DialogKind::SaveFile, o.title, o.title, MsgButtons::OkCancel, MsgIcon::None, o.initial_folder}).value;
}

void ScriptedDialogs::beep() {
    // A beep needs no answer, so it bypasses take() and leaves the queue alone.
    ++m_beeps;
    m_transcript.push_back({DialogKind::Beep, {}, {}, MsgButtons::Ok, MsgIcon::None, {}});
}

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> texts;
    // In the order shown, including messages whose check failed, since take() records first.
    for (const auto& r : m_transcript)
        if (r.kind == DialogKind::Message) texts.push_back(r.text);
    return texts;
}

}  // namespace ui
