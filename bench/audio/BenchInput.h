// Bench helpers: a music-like MP3 made at run time with sox and lame, the CPU time of a
// child program or of this one, waits in the event loop and the median of the rounds.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Makes a stereo 44.1 kHz MP3 of seconds length in folder; empty on failure.
QString MakeBenchMp3(const QString& folder, int seconds);
// CPU seconds (user + system) the program took; negative on failure.
double ChildCpuSeconds(const QString& program, const QStringList& arguments);
// CPU seconds of this process so far.
double ProcessCpuSeconds();
// Runs the event loop for ms milliseconds.
void Idle(int ms);
// The middle value of the rounds (the upper of the two middle ones); 0 for none.
double Median(std::vector<double> rounds);
