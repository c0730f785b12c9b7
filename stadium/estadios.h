#pragma once

#include "imagelist.h"
#include "picture.h"
#include "picturebutton.h"
#include "screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <array>
#include <vector>

namespace stadium {
struct GroundView;
struct Ground;
struct WaitingWorks;
struct WorksEntry;
} // namespace stadium

// The user's stadium: its state, the works under way, the works to order and,
// in a home week, the match-day prices.
class estadios : public platform::Screen {
    Q_OBJECT

public:
    // Fixed parts.
    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<QLabel> lblEstadio{this};
    platform::Ctl<QLabel> lblAforo{this};
    platform::Ctl<QLabel> lblSIparking{this};
    platform::Ctl<platform::Picture> img{this};
    platform::Ctl<platform::ImageList> Estadios{this};
    // The facilities drawn over the hall, in the order of `Facility`.
    platform::CtlArray<platform::Picture, 9> imgCapas{this};
    platform::Ctl<QPushButton> cmdRemodelar{this};
    platform::Ctl<QPushButton> cmdObras{this};
    platform::Ctl<QPushButton> cmdPartido{this};
    platform::Ctl<QPushButton> cmdYA{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    // Top frames.
    platform::Ctl<QGroupBox> Obras{this};
    platform::Ctl<QGroupBox> Remodelar{this};
    platform::Ctl<QGroupBox> Entradas{this};
    // Tabs of Remodelar.
    platform::Ctl<QPushButton> cmdGradas{this};
    platform::Ctl<QPushButton> cmdParking{this};
    platform::Ctl<QPushButton> cmdEquipamiento{this};
    platform::Ctl<QPushButton> cmdServicios{this};
    platform::Ctl<QGroupBox> gradas{this};
    platform::Ctl<QGroupBox> Parking{this};
    platform::Ctl<QGroupBox> Equipamiento{this};
    platform::Ctl<QGroupBox> Servicios{this};
    platform::Ctl<QPushButton> cmdReesTablecer{this};
    // Sub-tabs of Equipamiento and Servicios.
    platform::Ctl<QPushButton> cmdFocos{this};
    platform::Ctl<QPushButton> cmdCalefaccion{this};
    platform::Ctl<QPushButton> cmdMarcadores{this};
    platform::Ctl<QPushButton> cmdAccesos{this};
    platform::Ctl<QGroupBox> focos{this};
    platform::Ctl<QGroupBox> cale{this};
    platform::Ctl<QGroupBox> Marcadores{this};
    platform::Ctl<QGroupBox> Accesos{this};
    platform::Ctl<QPushButton> cmdEnfermería{this};
    platform::Ctl<QPushButton> cmdTienda{this};
    platform::Ctl<QPushButton> cmdCafetería{this};
    platform::Ctl<QPushButton> cmdWc{this};
    platform::Ctl<QGroupBox> Enfermeria{this};
    platform::Ctl<QGroupBox> Tienda{this};
    platform::Ctl<QGroupBox> Cafeteria{this};
    platform::Ctl<QGroupBox> wc{this};

    // The choices: option buttons for seats and parking, check boxes for the rest.
    platform::Ctl<QRadioButton> Option1{this}, Option2{this}, Option3{this}, Option4{this}, Option5{this};
    platform::Ctl<QCheckBox> Option6{this}, Option7{this}, Option8{this}, Option9{this}, Option10{this};
    platform::Ctl<QCheckBox> Option11{this}, Option12{this}, Option13{this}, Option14{this}, Option15{this};
    platform::Ctl<QCheckBox> Option16{this}, Option17{this}, Option18{this}, Option19{this}, Option20{this};
    platform::Ctl<QCheckBox> Option21{this}, Option22{this}, Option23{this}, Option24{this}, Option25{this};
    platform::Ctl<QCheckBox> Option26{this};
    platform::Ctl<QLabel> Label12{this}, Label13{this}, Label14{this};

    // The works table.
    platform::Ctl<QLabel> lblAsientos{this}, gpagar{this}, gsemanas{this};
    platform::Ctl<QLabel> lblParking{this}, Ppagar{this}, psemanas{this};
    platform::CtlArray<QLabel, 4> lblEquipamiento{this};
    platform::CtlArray<QLabel, 4> EPF{this};
    platform::CtlArray<QLabel, 4> EFS{this};
    platform::CtlArray<QLabel, 8> lblServicios{this}; // elements 4 to 7
    platform::CtlArray<QLabel, 4> SEP{this};
    platform::CtlArray<QLabel, 4> SES{this};

    // The match-day frame.
    platform::Ctl<platform::Picture> imgFondo{this};
    platform::Ctl<QLabel> lblEstadio2{this};
    platform::Ctl<QLabel> lblTipo{this};
    platform::Ctl<QLabel> lblEquipoLoc{this};
    platform::Ctl<QLabel> lblEquipoVis{this};
    platform::Ctl<QLabel> txtEntrada{this};
    platform::Ctl<platform::PictureButton> cmdmenos{this};
    platform::Ctl<platform::PictureButton> cmdmas{this};
    platform::Ctl<QLabel> txtVallas{this};
    platform::Ctl<platform::PictureButton> cmdReducir{this};
    platform::Ctl<platform::PictureButton> cmdAumentar{this};

    // Choice `n` (1..26) as a button, loading the screen if needed.
    QAbstractButton *option(int n);

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    using Frame = platform::Ctl<QGroupBox> estadios::*;

    // The groups of choices that works under way close as a whole, each one
    // block of the works table, which carries the group's heading.
    enum Group { SeatsGroup, ParkingGroup, EquipmentGroup, ServicesGroup, NoGroup };

    // A choice by its number (`option`) and as it reads.
    struct Choice {
        int n = 0; // 0: no choice
        const char *caption = nullptr;
    };
    // A frame that a button brings to the front, hiding the frames that share
    // its box, as the pages of a stacked widget. Its choices stand top to
    // bottom, the lowest level or the facility missing first; a frame of
    // frames has none of its own, and its group is the choices of all its
    // frames. The screen's table of them is `pages`.
    struct Page {
        platform::Ctl<QPushButton> estadios::*button;
        Frame frame;
        Frame box = nullptr; // null for the screen itself
        Group group = NoGroup;
        std::array<Choice, 3> choices{};
        int stadium::Ground::*level = nullptr;    // the facility its choices raise a level at a time
        bool stadium::Ground::*present = nullptr; // the facility its last choice adds
    };
    static const std::array<Page, 15> &pages();
    static const Page &pageOf(Frame frame);
    static bool holdsFrames(Frame frame);
    static std::vector<int> choicesOf(const Page &page);

    void buildRightPanel(QWidget *form);
    void buildObras(QWidget *form);
    void buildRemodelar(QWidget *form);
    void buildEquipamiento();
    void buildServicios();
    void buildEntradas(QWidget *form);
    QGroupBox *subFrame(Frame frame, const char *title, QGroupBox *box);
    void optionButtons(Frame frame, int pitch);
    void choiceBoxes(Frame frame);
    void openOnFirstPages();
    void wireFrames();
    void chainTabs();
    void priceButton(platform::Ctl<platform::PictureButton> &button, QGroupBox *frame, QRect at, bool right,
                     const char *face);

    void showFrame(Frame shown);
    void showGround(const stadium::GroundView &view);
    void drawGround(const stadium::Ground &ground);
    void setFacilities(const stadium::Ground &ground);
    static std::vector<int> missingShown(const stadium::Ground &ground);
    // The rows of the works table that it marks, as it reads them, by group
    // of choices: seats, parking, equipment, services.
    std::array<QStringList, 4> markWaitingWorks(int currentWeek);
    void greyOut(Group group);
    void explainClosedChoices(const stadium::Ground &ground, const std::array<QStringList, 4> &works);
    QString reached(const Page &page, const stadium::Ground &ground);
    QString levelCaption(Frame frame, int level);

    static const Page &exclusiveGroupOf(int n);
    void OptionClick(int n);
    void rememberTicks(int n);
    void sayClearedTicks(int n);
    void cmdReesTablecer_Click();
    static int choiceOf(const stadium::WorksEntry &entry);
    void cmdYA_Click();
    QString ordersSpoken(const std::vector<stadium::WaitingWorks> &orders);
    void cmdPartido_Click();
    void movePrice(bool ticket, bool up);
    void cmdVOLVER_Click();

    // The boxes of the pressed box's group that were ticked when the press began.
    std::vector<int> m_tickedAtPress;
};
