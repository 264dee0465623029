#include "support/editor_fixture.h"
