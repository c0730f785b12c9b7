#include "content.h"

namespace content {

Status fill() { return {}; }

} // namespace content
