#pragma once

#include "picturebutton.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>

// The eight fixtures of one league round, the user's marked, rounds 1 to 30.
class Resultados : public platform::Screen {
    Q_OBJECT

public:
    static constexpr int Rows = 8;
    // The user's row: the toolkit's colour value 49344.
    static inline const QColor UserRow{192, 192, 0};

    platform::Ctl<QLabel> lblJornada{this};
    platform::CtlArray<QLabel, Rows> lblEquipoL{this};
    platform::CtlArray<QLabel, Rows> lblRL{this};
    platform::CtlArray<QLabel, Rows> lblRV{this};
    platform::CtlArray<QLabel, Rows> lblEquipoV{this};
    platform::Ctl<platform::PictureButton> cmdmenos{this};
    platform::Ctl<platform::PictureButton> cmdmas{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    // Refills the rows for the round in `lblJornada`.
    void jornada();
    // Every name label back to the button face.
    void restart();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void cmdmas_Click();
    void cmdmenos_Click();
    void cmdVOLVER_Click();
    int shownRound() const;
    void tellRound(const QString &bound);
};
