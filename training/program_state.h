// Everything the program keeps while it runs: the network and both trainers' values.
#pragma once

#include "model/network.h"
#include "training/backprop.h"
#include "training/genetic.h"

struct ProgramState {
    NetworkState net;
    BackpropState backprop;
    GeneticState genetic;
};
