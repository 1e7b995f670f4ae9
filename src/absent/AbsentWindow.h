// AbsentWindow.h — the absent-stations window KVX2M_10_assenti (KVX70_10_assenti): the Italian calls
// that entrants worked, the ones that sent no log with their counts and shares, and the theoretical
// log of one absent call with its score and its place in the category ranking.
//
// The computations are the pure functions of AbsentStations.h; the handlers read the category files
// and move the results into the controls. The window prints nothing: its two print buttons stay
// hidden.
#pragma once

#include <string>

#include "absent/AbsentStations.h"
#include "shell/App.h"
#include "ui/Controls.h"
#include "ui/Lists.h"
#include "ui/Window.h"

namespace absent {

class AbsentWindow final : public ui::Window {
public:
    explicit AbsentWindow(shell::App& app);

    // "Start controllo" and the menu "Controlla": the computation.
    void Verifica_assenti_Click();
    // A click on an absent call: its theoretical log.
    void Lista_Click();
    void inverti_ordine_lista_Click();
    void con_trolla_Click();
    void Es_sci_Click();
    void usci_Click();

    ui::MenuItem& con_trolla;
    ui::MenuItem& Es_sci;

    ui::Frame& Frame1;
    ui::Frame& Frame2;
    ui::Label& Label11;
    ui::Label& Label9;
    ui::Label& Label10;

    // The three lists with their headings and counts.
    ui::Label& Label4;
    ui::ListBox& List_libreria;
    ui::TextBox& LB_list_libreria;
    ui::Label& Label5;
    ui::ListBox& Call_assenti;
    ui::TextBox& LB_call_ass;
    ui::Label& Label22;
    ui::ListBox& Lista;
    ui::Label& Label12;
    ui::TextBox& LB_lista;
    ui::Button& inverti_ordine_lista;
    ui::Label& Label6;
    ui::ListBox& Call_loggati;
    ui::ListBox& Lista_ord_assenti;
    ui::ListBox& Lista_inversa;

    // The summary rows.
    ui::TextBox& call_T;
    ui::Label& Label2;
    ui::TextBox& call_effettivi;
    ui::Label& Label13;
    ui::TextBox& Log_inviati;
    ui::Label& Label15;
    ui::TextBox& Call_mancanti;
    ui::Label& Label25;
    ui::TextBox& Text2;
    ui::Label& Label26;
    ui::TextBox& call_log;
    ui::Label& call_con_log;
    ui::TextBox& perc_log_inv;
    ui::Label& Label27;
    ui::TextBox& no_log;
    ui::Label& Label3;
    ui::TextBox& perc_assenti;
    ui::Label& Label29;
    ui::TextBox& qsofraita;
    ui::Label& Label1;
    ui::TextBox& qso_con_esteri;
    ui::Label& Label24;

    // The rebuilt log. The value labels carry the band in their names (n_qsoita_144 in orvik144,
    // n_qsoita_432 in orvik432).
    ui::Frame& Frame3;
    ui::Label& Label14;
    ui::Label& Label_call;
    ui::Label& Label21;
    ui::Label& Label17;
    ui::Label& Label23;
    ui::Label& n_qsoita;
    ui::Label& Label28;
    ui::Label& km_qrbita;
    ui::Label& Label52;
    ui::Label& n_qso_est;
    ui::Label& Label30;
    ui::Label& km_qrbest;
    ui::Label& Label57;
    ui::Label& tot_qso;
    ui::Label& Label16;
    ui::Label& tot_qrb;
    ui::Label& Label38;
    ui::Label& media;
    ui::Label& Label36;
    ui::Label& pos_teo;
    ui::Label& Label8;
    ui::ListBox& Log_assente;
    // Hidden rows: the highest serial number and the theoretical score, one label per band.
    ui::Label& Label33;
    ui::Label& Label43;
    ui::Label& progr_magg144;
    ui::Label& progr_magg432;
    ui::Label& progr_magg1k3;
    ui::Label& progr_magg2K3;
    ui::Label& progr_magg5k7;
    ui::Label& progr_magg10G;
    ui::Label& progr_magg50M;
    ui::Label& punt_teorico144;
    ui::Label& punt_teorico432;
    ui::Label& punt_teorico1k3;
    ui::Label& punt_teorico2K3;
    ui::Label& punt_teorico5k7;
    ui::Label& punt_teorico10G;
    ui::Label& punt_teorico50M;

    // Buttons, progress and time.
    ui::Button& Verifica_assenti;
    ui::Button& stampa_assenti;
    ui::Button& stampa_log_assente;
    ui::Button& usci;
    ui::ProgressBar& Bar2;
    ui::ProgressBar& bar3;
    ui::ProgressBar& Bar1;
    ui::Label& tempo;
    ui::Label& label_secondi;
    ui::Shape& cerchio3;

private:
    // The build's pair of hidden labels.
    ui::Label& progr_magg() { return m_app.profile.is_432() ? progr_magg432 : progr_magg144; }
    ui::Label& punt_teorico() { return m_app.profile.is_432() ? punt_teorico432 : punt_teorico144; }
    // The computation's steps after the entrants and the library have been read.
    void show_computation(const Entrants& entrants, bool entrants_file, const std::vector<std::string>& fields,
                          int& place);
    // Steps 3 to 11 of the rebuild; false when it ended at a message.
    bool rebuild(const std::string& call, double& score);
    void set_bar(ui::ProgressBar& bar, double max, double value);
    std::string text_of(double value) const;

    shell::App& m_app;
};

}  // namespace absent
