/*
 * Home page of the handball site, declared over InfoPage.
 */
#pragma once

#include "infopage.h"

class infoHandball : public InfoPage {
    Q_OBJECT

protected:
    QString caption() const override;
    void Form_Load() override;
};
