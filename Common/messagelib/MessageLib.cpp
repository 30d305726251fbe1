#include "MCOREstring.h"
