/* The baseline of the headless start-up: a process that does nothing. */
int main(void) {
    return 0;
}
