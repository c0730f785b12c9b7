#pragma once

#include "draws.h"
#include "random.h"

#include <QList>
#include <QPair>

// Draws for a test: the scripted values first, in order, then the program's
// generator. Every draw is recorded with the range it was asked for, so a
// test can check the order of the draws as well as their outcome.
class ScriptedDraws : public matchday::Draws {
public:
    QList<int> script;
    QList<QPair<int, int>> asked; // (n, value)

    int uniform(int n) override
    {
        const int v = script.isEmpty() ? rnd::uniform(n) : script.takeFirst();
        asked.append({n, v});
        return v;
    }
};
