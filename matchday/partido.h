#pragma once

#include "attendance.h"
#include "colorlist.h"
#include "datacombo.h"
#include "datasource.h"
#include "engine.h"
#include "label.h"
#include "picture.h"
#include "result.h"
#include "screen.h"
#include "timer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>

// The live match of the user's club.
class partido : public platform::Screen {
    Q_OBJECT

public:
    static constexpr int TickMs = 100;
    using Row = platform::CtlArray<platform::Label, 4>;

    platform::Ctl<platform::Picture> Pista{this}; // the court behind the scoreboard
    platform::CtlArray<QLabel, 2> lblEquipoLoc{this};
    platform::CtlArray<QLabel, 2> lblEquipoVis{this};
    platform::CtlArray<QLabel, 2> lblMarcador{this};
    platform::CtlArray<QLabel, 2> lblGoles{this};
    platform::CtlArray<QLabel, 2> lblPosesion{this};
    platform::Ctl<QLabel> lblmin{this};
    // Row titles, pickable by keyboard and screen readers like any button.
    platform::CtlArray<QPushButton, 14> lblPosicion{this};
    Row lblPo{this}, lblEI{this}, lblED{this}, lblLI{this}, lblLD{this}, lblPI{this}, lblCE{this};
    Row lblSu1{this}, lblSu2{this}, lblSu3{this}, lblSu4{this}, lblSu5{this}, lblSu6{this}, lblSu7{this};
    platform::Ctl<platform::ColorList> list2{this};
    platform::Ctl<QComboBox> Combo1{this};
    platform::Ctl<platform::DataSource> ADOPenalty{this};
    platform::Ctl<platform::DataCombo> DataCombo1{this};
    platform::Ctl<QPushButton> cmdStart{this};
    platform::Ctl<QPushButton> cmdSalir{this};
    platform::Ctl<QPushButton> cmdCambiar{this};
    platform::Ctl<platform::Timer> Timer1{this};
    platform::Ctl<QGroupBox> Aforo{this};
    platform::Ctl<QLabel> lblEstadio{this};
    platform::Ctl<QLabel> lblAforoEstadio{this};
    platform::Ctl<QLabel> lblEntrada{this};
    platform::Ctl<QLabel> lblPorcentaje1{this};
    platform::Ctl<QLabel> lblRecaudacion1{this};
    platform::Ctl<QLabel> lblVallas{this};
    platform::Ctl<QLabel> lblPorcentaje2{this};
    platform::Ctl<QLabel> lblRecaudacion2{this};

    // The panel's fourteen rows, in slot order.
    Row &row(int i);

    // The match as it stands (set by every load).
    const matchday::MatchEngine *engine() const { return m_engine ? &*m_engine : nullptr; }
    bool matchOver() const { return m_matchOver; }
    const QString &lastTactic() const { return m_lastTactic; }
    int pickedCourtRow() const { return m_pickedCourt; }
    int pickedBenchRow() const { return m_pickedBench; }

    // Where SALIR hands the result on; a test may listen in.
    std::function<Status(const matchday::MatchResult &)> resultRecorder = matchday::recordResult;

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void buildScoreboard(QWidget *form);
    void buildLineup(QWidget *form);
    void buildControls(QWidget *form);
    void buildAforo(QWidget *form);
    void carga();
    void Aforos();
    void playCall();
    void showMatch();
    void showRow(int i);
    void pick(int i);
    void paintBlock(int first, int picked);
    void restart();
    void restart_sup();
    void Timer1_Timer();
    void cmdStart_Click();
    void Combo1_Click();
    void cmdCambiar_Click();
    void cmdSalir_Click();
    void addLine(const matchday::Line &line, const QString &spoken = {});
    void tellStep(const matchday::Step &s);
    void handFocusOn(QPushButton *next);
    QString clubName(int side) const;
    QString scoreText() const;
    void nameScore();

    std::optional<matchday::MatchEngine> m_engine;
    QString m_clubName;
    bool m_matchOver = false;
    // Kept from one match to the next: a load logs the stored system only when it changed.
    QString m_lastTactic;
    int m_pickedCourt = -1;
    int m_pickedBench = -1;
    // JUGAR put the focus on the defence combo, where it may still be.
    bool m_focusParked = false;
    // Goal news the reader has begun since the last whistle was said.
    int m_goalNewsSaid = 0;
};
