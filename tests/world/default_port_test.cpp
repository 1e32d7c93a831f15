// The world model's parts are tested on the feedback port's harmless defaults.
#include "support/simulation_port.h"
