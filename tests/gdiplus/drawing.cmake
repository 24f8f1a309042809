# Tests of the brush, pen and graphics wrappers.
