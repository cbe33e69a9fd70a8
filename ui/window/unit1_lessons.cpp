// The starts chosen for a lesson ("Inicios de ejemplo"): each sets the track
// bars its name relies on, then starts its trainer from its seed, as a press
// of the trainer's button would, so that "Repetir el inicio" repeats it.
#include "ui/core/spoken_text.h"
#include "ui/window/form_controls.h"
#include "ui/window/trainer_unit.h"
#include "ui/window/unit1.h"

#include <QSlider>
#include <QTimer>

#include <vector>

void TForm1::StartLesson(const LessonStart& start)
{
    // Moving a track bar runs its handler, as a drag does.
    if (start.trainer == LessonStart::Trainer::Genetic) {
        TrackBar3->setValue(start.genes);
        m_session.initPopulationFrom(start.seed);
        tell(spoken::NewPopulation(GeneticState::kSize, GetWeights(m_session.state().net), separator()));
        return;
    }
    TrackBar2->setValue(start.ratePosition);
    if (start.noiseAmplitude > 0)
        TrackBar4->setValue(start.noiseAmplitude);
    m_session.initBackpropFrom(start.seed, TrackBar2->value());
    SetTimerInterval(Timer1, TrackBar1->value());
    tell(spoken::NewWeights(GetWeights(m_session.state().net), separator()));
}

void TForm1::addLessonStarts(TrainerUnit* unit, LessonStart::Trainer trainer)
{
    std::vector<TrainerUnit::Example> examples;
    for (const LessonStart& start : kLessonStarts)
        if (start.trainer == trainer)
            examples.push_back({QString::fromUtf8(start.name), [this, &start] { StartLesson(start); }});
    unit->addExamples(examples);
}
