// Gives the constant 3, without input or shared state.
int canvasValue()
{
    return 3;
}
