// Dialogs.h — message boxes, input boxes, file dialogs and the beep, behind one interface: the
// presenter shows them with real dialogs; ScriptedDialogs answers them in tests and keeps a
// transcript.
//
// Texts are Windows-1252; a CR (character 13) in a message breaks the line.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };
// Which button Enter presses: the first (the usual), the second or the third of the box.
enum class MsgDefault { First, Second, Third };

struct FileDialogOptions {
    std::string title;
    std::string initial_folder;
    // "description|pattern|description|pattern...", e.g. "Bitmap|*.bmp".
    std::string filter;
    std::string file_name;          // proposed file name
    std::string default_extension;  // added to a name typed without one (save dialog)
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box; an empty title shows the program's title. Returns the button pressed.
    virtual MsgResult message(std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None, std::string_view title = {},
                              MsgDefault default_button = MsgDefault::First) = 0;
    // An input box: the text typed, or no value when it was cancelled (an empty answer is "").
    virtual std::optional<std::string> input(std::string_view prompt, std::string_view title = {},
                                             std::string_view default_text = {}) = 0;
    // File dialogs: the chosen path, or no value when cancelled.
    virtual std::optional<std::string> open_file(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> save_file(const FileDialogOptions& options) = 0;
    virtual void beep() = 0;
};

enum class DialogKind { Message, Input, OpenFile, SaveFile, Beep };

// One dialog as it was shown.
struct DialogRecord {
    DialogKind kind = DialogKind::Message;
    std::string text;   // message text, input prompt, or file dialog title
    std::string title;  // window title (the default text of an input box is in detail)
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::string detail;  // input box default text; file dialog initial folder
    MsgDefault default_button = MsgDefault::First;  // message boxes
};

// A dialog that the test did not queue: thrown with the dialog's text.
class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Dialogs for tests. The test queues the dialogs it expects, in order, with their answers; each
// shown dialog is matched against the front of the queue and recorded in the transcript. A
// dialog of another kind, with another text (when the test gave one), or beyond the queue is
// recorded too and throws UnexpectedDialog, so no handler can swallow it unnoticed: failures()
// keeps the messages.
class ScriptedDialogs final : public Dialogs {
public:
    // Message boxes: answered with result; with a text, the message must be exactly that.
    ScriptedDialogs& answer_message(MsgResult result = MsgResult::Ok);
    ScriptedDialogs& expect_message(std::string text, MsgResult result = MsgResult::Ok);
    // Input boxes: answered with text, or cancelled.
    ScriptedDialogs& answer_input(std::string text);
    ScriptedDialogs& cancel_input();
    // File dialogs: answered with a path, or cancelled.
    ScriptedDialogs& answer_open(std::string path);
    ScriptedDialogs& cancel_open();
    ScriptedDialogs& answer_save(std::string path);
    ScriptedDialogs& cancel_save();

    MsgResult message(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view title,
                      MsgDefault default_button = MsgDefault::First) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view default_text) override;
    std::optional<std::string> open_file(const FileDialogOptions& options) override;
    std::optional<std::string> save_file(const FileDialogOptions& options) override;
    void beep() override;

    const std::vector<DialogRecord>& transcript() const { return m_transcript; }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    int beeps() const { return m_beeps; }
    // Queued answers not yet used.
    std::size_t pending() const { return m_queue.size(); }
    // Every answer used and nothing unexpected shown.
    bool all_answered() const { return m_queue.empty() && m_failures.empty(); }
    const std::vector<std::string>& failures() const { return m_failures; }
    void clear_transcript() { m_transcript.clear(); }

private:
    struct Answer {
        DialogKind kind;
        std::optional<std::string> expected_text;
        MsgResult result = MsgResult::Ok;
        std::optional<std::string> value;
    };
    Answer take(const DialogRecord& shown);
    std::deque<Answer> m_queue;
    std::vector<DialogRecord> m_transcript;
    std::vector<std::string> m_failures;
    int m_beeps = 0;
};

}  // namespace ui
