#pragma once

#include "screen.h"
#include "webview.h"

#include <QPushButton>

// A page of information with a back button that only hides it, so showing
// it again brings the same page back without loading it anew.
class InfoPage : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<platform::WebView> pagina{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    // The outside handball information site of the two online pages.
    static QString siteHome();

protected:
    void build(QWidget *form) override;
    virtual QString caption() const = 0;
    // Online pages warn before going out to the network.
    void warnConnectionNeeded();

private:
    void cmdVOLVER_Click();
};
