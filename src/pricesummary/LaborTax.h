#pragma once

class QWidget;

// The job's "Tax Labor?" choice: one choice of the job, shown in the general
// data window and in the labour window.

// The choice made in either window. One that would take a figure of the job
// beyond the largest amount is refused aloud (over parent) and labour stays
// taxed or untaxed as before. Otherwise the job takes it
// and its prices are worked out again at once, the job keeping its "Profit
// (%)" (a store step, StoreDerivedFigures; its note is told once every
// window shows the job). Either way the choice is one take, which takes the
// box typed and not left first (TakeTypedBox): every open window shows the
// job's, also while a refusal is read. True when the job taxes labour as
// chosen.
bool ChooseLaborTax(bool taxed, QWidget* parent);
