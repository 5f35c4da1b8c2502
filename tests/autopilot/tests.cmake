# The autopilot plays whole levels: long runs that slower builds may leave out.
set(TEST_LABELS long)
