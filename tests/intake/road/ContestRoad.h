// ContestRoad.h — a synthetic contest taken headless along the road of its logs: received into
// "01 Log da RICALCOLARE", recalculated by the recalculation window (step 1), renamed into
// "03 Log da inserire" (step 2), then read and inserted with "Inserimento log auto" and "Turbo"
// (step 3). Used by the end-to-end tests and by the intake benchmark; files received as they came
// (real-world logs) take the same road beside or instead of the generated logs.
//
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "contestgen/ContestGenerator.h"
#include "shell/App.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"

namespace checks { class ChecksWindow; }

namespace intake_road {

// Answers every dialog as a manager in a hurry would: OK; No to a Yes/No question (the log is
// moved), Yes to a Yes/No/Cancel one; the proposal of an input box; no file in an open dialog.
// A test gives its own answers first (next_answers, next_inputs), or a manager of its own that
// answers what is left (answer_question, type_input).
class AnsweringDialogs final : public ui::Dialogs {
public:
    ui::MsgResult message(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon, std::string_view,
                          ui::MsgDefault) override;
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view default_text) override;
    std::optional<std::string> open_file(const ui::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> save_file(const ui::FileDialogOptions&) override { return std::nullopt; }
    void beep() override {}
    std::vector<std::string> messages;
    // The messages that ask (more buttons than OK), each with the button its box starts on (the
    // one Enter presses).
    struct Question {
        std::string text;
        ui::MsgButtons buttons;
        ui::MsgDefault default_button;
    };
    std::vector<Question> questions;
    std::vector<std::string> inputs;
    // Answers given first, in order, to the next message boxes (a manager who means it).
    std::deque<ui::MsgResult> next_answers;
    // Texts typed first, in order, into the next input boxes (nullopt: Cancel).
    std::deque<std::optional<std::string>> next_inputs;
    // With no answer queued: the answer to a question (a message with more buttons than OK).
    std::function<ui::MsgResult(std::string_view text, ui::MsgButtons buttons)> answer_question;
    // With no text queued: what is typed into an input box (nullopt: Cancel).
    std::function<std::optional<std::string>(std::string_view prompt, std::string_view default_text)> type_input;
};

// A log as it was received: its file name and its bytes, written unchanged.
struct ReceivedLog {
    std::string FileName;
    std::string Bytes;
};

class ContestRoad {
public:
    // The contest's options give the year and the band; its logs and the received ones wait in
    // "01 Log da RICALCOLARE" (a contest without logs takes the received ones alone).
    explicit ContestRoad(const contestgen::Contest& contest, std::vector<ReceivedLog> received = {});
    // With ORVIK_KEEP_ROAD naming a folder, the program folder is copied there at the end, so that
    // the real program and the screenshot tool can be run on a contest taken along the road.
    ~ContestRoad();

    const std::filesystem::path& folder() const { return m_dir.path(); }
    shell::App& app() { return *m_app; }
    AnsweringDialogs& dialogs() { return m_dialogs; }
    // The contest the road takes (it outlives the road).
    const contestgen::Contest& contest() const { return m_contest; }
    // The ranking of the road's category: "2IT Classifica Mensile 144 gennaio 2024.cla" in the
    // category folder ("3IT ... 432 ..." for the 432 program), for January of the contest's year.
    std::filesystem::path ranking_file() const;

    // The installed program with the received logs waiting, started, its month window answered
    // for January of the contest's year.
    void start();
    // The program started again on the same folder, as the manager does after it ended (having
    // taken out of the folders the log its last message named); its month window answered for
    // January of the contest's year, or of the year given (the next year's contest).
    void restart(int year = 0);
    // Step 1: the recalculation window's run and exit.
    void recalculate();
    // Step 2: the rename window's run and exit: every recalculated log into the input folder
    // under its category name; then the road notes the names and bytes step 2 gave.
    void rename();
    // Step 2 alone, without the road's notes (input_name and renamed_bytes then know nothing of
    // it): what a benchmark times.
    void run_rename_window();
    // Step 3: the reader with automatic entry, automatic insertion and Turbo, clicked again after
    // each stop until the input folder is empty (or clicks run out).
    void read_all();
    // Steps 1 to 3 one after the other, from the start of the program.
    void take_through_intake();
    // Menu step 4 and the category's option: the checks window with the ranking loaded.
    checks::ChecksWindow& open_checks();
    // Every ranking row closed as the checks close a station without errors, and the ranking
    // sorted by final score: what the exports expect of a checked category.
    void close_every_row_and_sort();

    // The name step 2 gave to the log of a call, and the bytes it wrote there.
    std::string input_name(const std::string& call) const;
    const std::string& renamed_bytes(const std::string& input_name) const;

    // The road's notes of step 2: a log's call, the name it got in the input folder, its bytes.
    struct Renamed {
        std::string call, name, bytes;
    };
    const std::vector<Renamed>& renamed_logs() const { return m_renamed; }
    // The road goes on where another road left its program (see InsertedContest.h): the files of
    // that program folder copied into this road's own, that road's notes taken over, the program
    // started again on the copy (as restart() does) and the dialogs' transcript emptied.
    void resume_from(const std::filesystem::path& program_folder, std::vector<Renamed> notes);

    // Steps 1 and 2 for one more received log, by the steps' own procedures (their windows hold
    // one run each): a log sent again later.
    void receive_again(const contestgen::GeneratedLog& log);

private:
    const contestgen::Contest& m_contest;
    std::vector<ReceivedLog> m_received;
    testing_support::TempDir m_dir;
    sys::FakePlatform m_platform;
    AnsweringDialogs m_dialogs;
    std::unique_ptr<shell::App> m_app;
    void open(int year = 0);
    void note_input_folder();
    std::string month() const;
    std::vector<Renamed> m_renamed;
};

}  // namespace intake_road
