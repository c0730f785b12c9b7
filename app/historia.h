/*
 * History page: an InfoPage with its own caption and loading step.
 */
#pragma once

#include "infopage.h"

class Historia : public InfoPage {
    Q_OBJECT

protected:
    QString caption() const override;
    void Form_Load() override;
};
