# Filled in below from a measured run.
